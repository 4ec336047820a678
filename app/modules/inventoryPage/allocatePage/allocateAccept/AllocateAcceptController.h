#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/CappedLinePageController.h"

#include <optional>

// "/allocate-accept": records one receipt of a transfer's goods at the destination shop. Each line
// may take up to what is still to come (never below zero); a quantity that reads as zero is not
// sent. Closes with "refreshData" once the service has taken the receipt.
class AllocateAcceptController : public CappedLinePageController {
    Q_OBJECT
public:
    static const CappedLineKind pageKind;

    explicit AllocateAcceptController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> stockInOutId;
    std::optional<UserDetail> userDetail;

    void onInit() override;

protected:
    Json loadParams() const override;
    Json submitBody(const std::vector<GivenLine>& given) const override;
};
