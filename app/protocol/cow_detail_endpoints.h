/*
 * Each constant binds one path about a single animal to its request type and answer shape. The
 * four CowInfoRequest calls share a body type and differ in the answer, a single record or a list.
 * The photo upload is declared without a request type or Farm, unlike the others.
 */
#pragma once

// One animal: its details, list row, lactations, reminders, calves and dam, its edit, photos and ration.

#include "cow_detail_records.h"
#include "cow_detail_requests.h"
#include "cow_list_records.h"
#include "endpoint.h"
#include "reminder_records.h"

namespace Endpoints {

inline constexpr Endpoint<CowInfoRequest, record<CowDetails>, Farm> cowdetails{"cowdetails"};
inline constexpr Endpoint<CowInfoRequest, record<ListCow>, Farm> listcow{"listcow"};
inline constexpr Endpoint<CowInfoRequest, list<CowSagmalDonem>, Farm> cowsagmaldnm{"cowsagmaldnm"};
inline constexpr Endpoint<CowInfoRequest, list<CowNotif>, Farm> cownotifs{"cownotifs"};
inline constexpr Endpoint<CowCalvesRequest, list<CowCalf>, Farm> cowcalves{"cowcalves"};
inline constexpr Endpoint<CowDamRequest, record<CowDamInfo>, Farm> detaydam{"detaydam"};
inline constexpr Endpoint<EditCowBinder, yesNoOrSuccess, Farm> editcow{"editcow"};
// SendImageRequest::forCow(...).toFields()
inline constexpr UploadEndpoint<record<CowImage>> addcowimg{"addcowimg"};
// The answer shapes of the writes differ: text here and for updcowras, yesNo for setfavimg,
// yesNoOrSuccess for editcow. A caller's success check therefore does not carry over from one to
// another.
inline constexpr Endpoint<DelCowImgRequest, text, Farm> delcowimg{"delcowimg"};
inline constexpr Endpoint<SetFavImgRequest, yesNo, Farm> setfavimg{"setfavimg"};
inline constexpr Endpoint<UpdateCowRasyonRequest, text, Farm> updcowras{"updcowras"};

} // namespace Endpoints
