#include "widget/LeaveQuestion.h"

#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"
#include "widget/tfDiaLog.h"

#include <QPointer>

namespace LeaveQuestion {

void ask()
{
    // Not the application's double-tap guard: back right after Save (which took the guard) must
    // still ask. A second back while the question is open asks nothing more.
    static QPointer<tfDiaLog> open;
    if (open && toolkit::Navigator::instance().isPopupOpen())
        return;
    auto* dialog = new tfDiaLog([] { toolkit::Navigator::instance().back(); }, [] {},
                                tr_(QStringLiteral("您确定要关闭且不储存更改吗？")), 1, tr_(QStringLiteral("未保存的更改")),
                                tr_(QStringLiteral("放弃变更")));
    tfDiaLogOptions options;
    options.dismissible = true;
    options.cancelKey = QStringLiteral("继续编辑");
    // Leaving throws the typed entries away: the question opens on "keep editing", so a hurried
    // Return loses nothing.
    options.destructive = true;
    dialog->setOptions(options);
    open = dialog;
    tfDiaLog::show(dialog);
}

}  // namespace LeaveQuestion
