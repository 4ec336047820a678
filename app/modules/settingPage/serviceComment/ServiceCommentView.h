#pragma once

#include "toolkit/Json.h"

#include <QWidget>

class ServiceCommentController;

// "Comment": the agent's reviews (date and stars, topic, text); "Add" writes a new one and a tap
// on a review edits it. The list loads again whenever the editor saved.
class ServiceCommentView : public QWidget {
    Q_OBJECT
public:
    explicit ServiceCommentView(QWidget* parent = nullptr);

private:
    QWidget* getBody();
    void openEditor(int type, const Json& review);
    ServiceCommentController* c;
};
