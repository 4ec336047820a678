#pragma once

#include <QWidget>

class ServiceCommentAddController;

// The review editor: five stars with the level's label, the topic and the comment; "Save" in the
// title bar.
class ServiceCommentAddView : public QWidget {
    Q_OBJECT
public:
    explicit ServiceCommentAddView(QWidget* parent = nullptr);

    QWidget* starPart();
    QWidget* getTopic();
    QWidget* commentPart();

private:
    ServiceCommentAddController* c;
};
