#pragma once

// Change tracking and the exchange: the record images, the tracking tables
// with the interface for editors that write their own triples, the change
// recorder, the manual transfers, the laptop run, the apply run of received
// changes and the drive searches.
#include "exchange/apply_run.h"
#include "exchange/case_comparison.h"
#include "exchange/distribution.h"
#include "exchange/drive_search.h"
#include "exchange/laptop_run.h"
#include "exchange/preneed_conversion.h"
#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "exchange/tracking_rebuild.h"
#include "exchange/tracking_table.h"
#include "exchange/transfers.h"

namespace exchange {

// Registers the routines that the case form, the case operations and stored
// texts call by name: SatzGet, SatzPut, SatzDiff, FeldPut, Trckng, TTausBEST
// and TTausBVA, with n4 and nDiff as named values beside their arguments; the
// laptop run TTPRO5CS for menu 7; the apply run TTSerSat and the transfer-drive
// search TStickDrive for the start-up.
void registerRoutines();

}  // namespace exchange
