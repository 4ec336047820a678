#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QStringList>

class HomeController;

// Writes a new review of the agent (type 1) or edits one (type 2).
class ServiceCommentAddController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "type", "serviceData" and, for type 2, "data" from the route arguments (a Json object).
    explicit ServiceCommentAddController(const QVariant& arguments, QObject* parent = nullptr);

    RxInt level {0};
    QString title;
    Json serviceData;
    Json data = Json::object();
    HomeController* homeController = nullptr;
    QStringList levelLabels;  // by level, 0 to 5
    toolkit::TextEditingController* contentController;
    toolkit::TextEditingController* subjectController;
    int type = 1;
    // A save is under way or has succeeded: further taps send nothing.
    RxBool saving {false};

    void onInit() override;
    // Toasts the first missing part (rating, topic, comment).
    bool checkData();
    Future<Done> addComment();
    // The save request's body.
    Json body() const;

private:
    // The Idempotency-Key of what this screen saves, kept for every send of it.
    DraftKey saveKey;
    Json m_review;
};
