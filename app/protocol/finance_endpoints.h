/*
 * Ties each finance call's name to the request body it takes and the way its reply is read: the
 * two listings give records, adding items gives an integer, and editing, deleting and paying share
 * one yesNoOrSuccess reading.
 */
#pragma once

// Income and expense items of a period, their categories and changes.

#include "account_requests.h"
#include "endpoint.h"
#include "finance_records.h"
#include "finance_requests.h"

namespace Endpoints {

inline constexpr Endpoint<FinListRequest, record<FinResponse>, Farm> finliste{"finliste"};
inline constexpr Endpoint<BasicRequest, record<FinCatResponse>, Farm> fincatlist{"fincatlist"};
inline constexpr Endpoint<AddFinItemsRequest, integer, Farm> addfinitems{"addfinitems"};
inline constexpr Endpoint<EditFinItemRequest, yesNoOrSuccess, Farm> finedit{"finedit"};
inline constexpr Endpoint<DeleteFinItemRequest, yesNoOrSuccess, Farm> findelete{"findelete"};
inline constexpr Endpoint<FinItemPayRequest, yesNoOrSuccess, Farm> finpaid{"finpaid"};

} // namespace Endpoints
