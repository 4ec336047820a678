#pragma once

#include "model/ScrapListModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"

#include <QStringList>
#include <QVariant>

#include <optional>

// "/scrap-detail": one saved damage report, read only: the report, then its photos looked up
// line by line, one lookup after the other; shown once the last lookup has answered.
class ScrapDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit ScrapDetailController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> scrapId;
    std::optional<ScrapListModel> scrapDetail;
    QStringList photoUrls;
    RxBool photosLoaded {false};
    RxBool loadFailed {false};

    void onInit() override;
    Future<Done> loadAll();
    Future<bool> getScrapDetail();
    Future<Done> getScrapPhoto();
    void retryLoad();
};
