/*
 * Shows a capped-line page and follows its controller's state. A stack holds the spinner, the
 * retry icon and the scrolled lines, and an observer on isLoaded and loadFailed chooses among
 * them, building the rows from the controller once they are loaded. The save action leads through
 * confirm() to a dialog that runs the controller's submit(), and the route closes when that dialog
 * reports success.
 */
#include "modules/inventoryPage/kit/CappedLinePageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/CappedLinePageController.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/RefusedEntry.h"
#include "widget/AppButtons.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/MemoField.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"
#include "widget/tfDiaLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QString cappedText(const char* key)
{
    return tr_(QString::fromUtf8(key));
}

}  // namespace

// The controller is used without a null check here and in the callbacks, so it must be given and
// must outlive the view.
CappedLinePageView::CappedLinePageView(CappedLinePageController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    const CappedLineKind& kind = c->kind;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(cappedText(kind.titleKey));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    auto* save = AppButtons::titleAction(cappedText(kind.saveKey), QStringLiteral("cappedSave"));
    connect(save, &QPushButton::clicked, this, [this] { confirm(); });
    frame->addAction(save);
    layout->addWidget(frame);

    // The pages are added in the order spinner, retry icon, lines, and the observer below picks
    // them by the indexes 0, 1 and 2, so the two must change together.
    m_body = new QStackedWidget;
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([this] { c->retryLoad(); }, failed), 0, Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setObjectName(QStringLiteral("cappedScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("cappedPage"));
    m_content->setStyleSheet(QStringLiteral("#cappedPage{background:white;}"));
    scroll->setWidget(m_content);
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    m_body->addWidget(scroll);
    frame->setBody(m_body);

    toolkit::observe(this, {&c->isLoaded, &c->loadFailed}, [this] {
        // The rows are built before their page is switched to, and anew on each run that finds
        // isLoaded true. isLoaded wins over loadFailed; with both false, as after retryLoad()
        // resets them, the spinner shows.
        if (c->isLoaded())
            build();
        m_body->setCurrentIndex(c->isLoaded() ? 2 : (c->loadFailed() ? 1 : 0));
    });
}

void CappedLinePageView::build()
{
    // A widget takes a new layout only once the old one is gone, and deleting a layout does not
    // delete the widgets it arranged, so those go separately. Only direct children are listed,
    // since each takes its descendants with it; a deeper search would return pointers that are
    // freed during the loop.
    delete m_content->layout();
    for (QWidget* old : m_content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    const CappedLineKind& kind = c->kind;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(scaledWidth(16), scaledHeight(8), scaledWidth(16), scaledHeight(16));
    column->setSpacing(0);

    auto* head = new QWidget(m_content);
    head->setObjectName(QStringLiteral("cappedHead"));
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, scaledHeight(8), 0, scaledHeight(8));
    for (const char* key : {kind.itemKey, kind.quantityKey}) {
        auto* label = new toolkit::Label(cappedText(key), head);
        label->setFont(FontStyleConstant::fontStylew500_14());
        label->setStyleSheet(QStringLiteral("color:#666666;"));
        // Pointers are compared here, not texts: the item heading gets the stretch, which pushes
        // the quantity heading to the trailing end.
        headRow->addWidget(label, key == kind.itemKey ? 1 : 0);
    }
    column->addWidget(head);

    for (size_t i = 0; i < c->lines.size() && i < c->numControllers.size(); ++i) {
        const CappedLine& line = c->lines[i];
        auto* row = new QWidget(m_content);
        row->setObjectName(QStringLiteral("cappedLine"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#cappedLine{border-bottom:1px solid #EEEEEE;}"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, scaledHeight(6), 0, scaledHeight(6));
        h->setSpacing(scaledWidth(12));
        auto* label = new SingleLineElidedLabel(line.label, row);
        label->setObjectName(QStringLiteral("cappedLineLabel"));
        label->setFont(FontStyleConstant::fontStylew400_14());
        alignToLayoutStart(label);
        // The field works on the text object the controller owns, so a typed quantity lives in
        // numControllers and not in the row.
        auto* field = new QuantityField(c->numControllers[i].get(), line.label, row);
        field->setFixedWidth(scaledWidth(110));
        field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #CCCCCC;padding:4px;}"));
        // A remaining quantity of 4 gives the hint "4.00", a negative one "0.00". The field itself
        // stays empty, so an untouched line is not sent.
        if (kind.prefill == CappedLineKind::Prefill::Empty)
            field->setPlaceholderText(CappedLinePageController::twoDecimals(CappedLinePageController::capOf(line)));
        h->addWidget(label, 1);
        h->addWidget(field);
        column->addWidget(row);
    }
    column->addSpacing(scaledHeight(12));
    column->addWidget(new MemoField(&c->memoController, cappedText(kind.memoLabelKey) + QStringLiteral(": "),
                                    CappedLinePageController::memoLimit, m_content));
    column->addStretch(1);
}

void CappedLinePageView::confirm()
{
    if (RefusedEntry::holdsSave(this))
        return;
    const CappedLineKind& kind = c->kind;
    auto* dialog = new tfDiaLog({}, {}, cappedText(kind.dialogTextKey), 1, cappedText(kind.dialogTitleKey), cappedText(kind.dialogConfirmKey));
    tfDiaLogOptions options;
    options.dismissible = true;  // never while the overlay shows its spinner
    options.refusedUnderToast = kind.dialogRefusedUnderToast;
    options.guarded = false;     // the submission guards itself, after its check
    options.cancelKey = QString::fromUtf8(kind.dialogCancelKey);
    QPointer<CappedLinePageController> page(c);
    // The future from submit() tells the dialog whether the service took the document; if the
    // controller is already gone, the answer is false.
    options.confirmUntil = [page] { return page ? page->submit() : Future<bool>::ready(false); };
    dialog->setOptions(options);
    // The dialog's "refreshPage" is only the sign to close; what the page hands to the screen
    // below is closingResult(). Another result leaves the page open.
    tfDiaLog::show(dialog).then(c, [page](const QVariant& result) {
        if (page && result.toString() == QLatin1String("refreshPage"))
            toolkit::Navigator::instance().closeRoute(page->routeInstance(), page->closingResult());
    });
}
