#pragma once

#include <functional>
#include <vector>

namespace rt::db {

// What a work area tells the observers in this process. Changes that other
// workstations make to the shared files it cannot know.
enum Notice : unsigned {
  // The record pointer moved (go, skip, seek, append, open, close), or the
  // order or the filter changed, so that the area shows other records.
  kMoved = 1,
  // A record was written, deleted, recalled or added, or the table packed or zapped.
  kWritten = 2,
};

// Called with the notices that came together, as a combination of Notice bits.
using Observer = std::function<void(unsigned notices)>;

// The observers of one work area. Suspending nests: while suspended nothing is
// told, and the resume that ends the last suspension tells once what was held back.
class Notices {
 public:
  int add(Observer observer);
  void remove(int id);
  void tell(unsigned notices);
  void suspend();
  void resume();
  bool suspended() const { return suspended_ > 0; }

 private:
  struct Entry {
    int id;
    Observer observer;
  };
  std::vector<Entry> observers_;
  int lastId_ = 0;
  int suspended_ = 0;
  unsigned held_ = 0;
};

// An observer of a numbered work area for as long as this object lives.
class Observation {
 public:
  Observation(int area, Observer observer);
  ~Observation();
  Observation(const Observation&) = delete;
  Observation& operator=(const Observation&) = delete;

 private:
  int area_;
  int id_;
};

// A routine that walks a work area suspends its notices for a scope.
class NoticePause {
 public:
  explicit NoticePause(int area);
  ~NoticePause();
  NoticePause(const NoticePause&) = delete;
  NoticePause& operator=(const NoticePause&) = delete;

 private:
  int area_;
};

}  // namespace rt::db
