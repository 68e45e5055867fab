/*
 * Each constant binds one path of the removal and archive calls to its request type, the shape its
 * answer is read as, and Farm.
 */
#pragma once

// Removal and the archives: disposing of and deleting animals, and the lists of both.

#include "account_requests.h"
#include "archive_records.h"
#include "archive_requests.h"
#include "endpoint.h"
#include "event_records.h"

namespace Endpoints {

inline constexpr Endpoint<AddToDismissRequest, yesNoOrSuccess, Farm> addisposed{"addisposed"};
inline constexpr Endpoint<DeleteCowRequest, yesNoOrSuccess, Farm> addelete{"addelete"};
inline constexpr Endpoint<BasicRequest, list<DeletedCow>, Farm> dellist{"dellist"};
inline constexpr Endpoint<UndoCowDelRequest, yesNoOrSuccess, Farm> undodelcow{"undodelcow"};
inline constexpr Endpoint<DissmissListRequest, list<DisposedCow>, Farm> dislist{"dislist"};
inline constexpr Endpoint<DisEventRequest, list<CowEvent>, Farm> discowevents{"discowevents"};
// Deleting a disposed animal and bringing it back send the same DeleteCowRequest as addelete, so
// the path alone tells them apart and the compiler cannot catch a mix-up.
inline constexpr Endpoint<DeleteCowRequest, yesNoOrSuccess, Farm> disdelete{"disdelete"};
inline constexpr Endpoint<DeleteCowRequest, yesNoOrSuccess, Farm> disback{"disback"};

} // namespace Endpoints
