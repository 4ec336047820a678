#pragma once

#include "toolkit/Future.h"

#include <QVariant>
#include <QWidget>

class ServiceController;
namespace toolkit {
class TextEditingController;
}

// "Customer Service": the bound agent's picture, name, code, phone, e-mail and address, the
// reviews row, "Change" in the title bar and "Delete" at the bottom.
class ServiceView : public QWidget {
    Q_OBJECT
public:
    explicit ServiceView(QWidget* parent = nullptr);

    QWidget* getBody();
    QWidget* getItem(const QString& label, const QString& icon, toolkit::TextEditingController* controller, bool phone = false);
    QWidget* getCommentItem(const QString& label);
    // The unbind dialog; completes when it closes.
    Future<QVariant> deleteDialog();

private:
    ServiceController* c;
};
