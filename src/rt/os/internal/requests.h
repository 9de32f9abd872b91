#pragma once

namespace rt::os {

// Counts a request to the system, as requests() (file.h) tells them.
enum class Request { Open, Look, Lock };
void counted(Request request);

}  // namespace rt::os
