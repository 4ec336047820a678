#pragma once

#include "DemoLanguage.h"
#include "FakeBackOffice.h"

// The tips (fee family) and the shift cash records (employeeFlow family) of the demo tenant:
// tips and shift statements are read from the ledger of paid receipts (DemoLedger), and each of
// the two duty areas has its roles, employees and a few weeks of shifts.
namespace DemoFees {

void install(FakeBackOffice& server);

// The tip summary "data" of a shop for a range (local-time epoch seconds) and bucket size:
// {num, amount, aveAmount, saleList, goodsList, typeList, userList}.
FakeBackOffice::Json tipSummary(long long shopId, long long startTime, long long endTime, const std::string& groupDate,
                                const std::string& language = DemoLanguage::fallback);

// The duty areas [{id, name}], the roles of an area with their employees, an employee's shifts
// (newest first, {total, list}) and one shift's cash statement (null for an unknown id).
FakeBackOffice::Json dutyAreas();
FakeBackOffice::Json roles(long long setAreaId);
FakeBackOffice::Json history(long long setAreaId, long long userId, int pageNum, int pageSize);
FakeBackOffice::Json shift(long long userDutyId);

// The employee whose shift in the duty area covers the moment `at` (local epoch seconds), or 0.
long long onDuty(long long setAreaId, long long at);

}  // namespace DemoFees
