#include "widget/LeaveQuestion.h"

#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/ConfirmPanel.h"

#include <QPointer>
#include <QPushButton>

namespace LeaveQuestion {

void ask()
{
    // Asking is not guarded here (back right after Save, which took the guard, must still ask);
    // a second back while the question is open asks nothing more.
    static QPointer<ConfirmPanel> open;
    if (open && toolkit::Navigator::instance().isPopupOpen())
        return;
    auto* dialog = new ConfirmPanel(ConfirmPanel::Look::TextButtons, tr_(QStringLiteral("未保存的更改")),
                                    tr_(QStringLiteral("您确定要关闭且不储存更改吗？")), tr_(QStringLiteral("继续编辑")),
                                    tr_(QStringLiteral("放弃变更")));
    QPointer<ConfirmPanel> shown(dialog);
    QObject::connect(dialog->cancelButton(), &QPushButton::clicked, dialog, [shown] {
        if (shown && DoubleTapGuard::allows())
            shown->dismiss();
    });
    QObject::connect(dialog->confirmButton(), &QPushButton::clicked, dialog, [shown] {
        if (!shown || !DoubleTapGuard::allows())
            return;
        shown->dismiss();
        toolkit::Navigator::instance().back();
    });
    open = dialog;
    dialog->show();
}

}  // namespace LeaveQuestion
