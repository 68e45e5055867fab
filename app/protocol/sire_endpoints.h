#pragma once

// The sire catalogue and the farm's own bulls. These calls but "delsire" and "addsireimg" carry the
// account's own id as `sid`.

#include "account_requests.h"
#include "cow_detail_records.h"
#include "endpoint.h"
#include "event_records.h"
#include "sire_records.h"
#include "sire_requests.h"

namespace Endpoints {

inline constexpr Endpoint<BasicRequest, list<SireBull>, Farm, FarmIdFrom::AccountId> bulllist{"bulllist"};
inline constexpr Endpoint<BasicRequest, list<SireBull>, Farm, FarmIdFrom::AccountId> sirelist{"sirelist"};
// The sire's id.
inline constexpr Endpoint<SireBullBinder, integer, Farm, FarmIdFrom::AccountId> addeditsire{"addeditsire"};
inline constexpr Endpoint<DelSireBinder, integer, Farm> delsire{"delsire"};
// SendImageRequest::forSire(...).toFields(); the sire's photo names, whatever their JSON type.
inline constexpr UploadEndpoint<anyTexts> addsireimg{"addsireimg"};
inline constexpr Endpoint<SireBullBinder, list<CowCalf>, Farm, FarmIdFrom::AccountId> sirecalf{"sirecalf"};
inline constexpr Endpoint<SireBullBinder, list<TohumEvent>, Farm, FarmIdFrom::AccountId> siretohum{"siretohum"};

} // namespace Endpoints
