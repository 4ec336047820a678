#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

// The reviews of the bound agent.
class ServiceCommentController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "serviceData" (the agent record) from the route arguments (a Json object).
    explicit ServiceCommentController(const QVariant& arguments, QObject* parent = nullptr);

    Json serviceData;
    Rx<Json> comments {Json::array()};

    void onInit() override;
    Future<Done> getCommentList();
    // Whole seconds since the epoch as the local date "yyyy-MM-dd " (with the trailing blank).
    static QString getTime(long long seconds);
};
