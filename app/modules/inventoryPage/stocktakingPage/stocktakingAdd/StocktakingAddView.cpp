#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/IconButton.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/RefusedEntry.h"
#include "widget/AppImage.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"
#include "widget/tfDiaLog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

bool overlayShowing()
{
    const toolkit::LoadingOverlay* overlay = toolkit::LoadingOverlay::instance();
    return overlay && (overlay->isShowingLoading() || overlay->isShowingToast());
}

// A line: its label with the expected stock under it, and the counted quantity.
QWidget* countLine(StocktakingAddController* e, size_t i, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("editorLine"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#editorLine{border-bottom:1px solid #EEEEEE;}"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, scaledHeight(8), 0, scaledHeight(8));
    h->setSpacing(scaledWidth(12));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(scaledHeight(2));
    const QString text = GoodsLabel::text(e->selectGoods[i]);
    auto* label = new SingleLineElidedLabel(text, row);
    label->setObjectName(QStringLiteral("editorLineLabel"));
    label->setFont(FontStyleConstant::fontStylew400_14());
    auto* expected = new SingleLineElidedLabel(e->expectedStockText(i), row);
    expected->setObjectName(QStringLiteral("editorLineStock"));
    expected->setFont(FontStyleConstant::fontStylew400_12());
    expected->setStyleSheet(QStringLiteral("color:#999999;"));
    texts->addWidget(label);
    texts->addWidget(expected);
    // The field shows no caption of its own: it is read with its goods and the count the page
    // takes, so a listener knows the number typed there is the counted quantity.
    auto* field = new QuantityField(e->numController[i].get(), toolkit::spokenJoin({text, tr_(QStringLiteral("盘点1"))}), row);
    field->setFixedWidth(scaledWidth(90));
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #CCCCCC;padding:4px;}"));
    h->addLayout(texts, 1);
    h->addWidget(field);
    return row;
}

// A refused save, once its confirmation is gone: the keyboard goes to what the refusal is about
// (the first empty count, or the add-goods icon when there are no lines), which carries the
// refusal for a screen reader until the count is typed.
void focusRefusedCountEntry(const StocktakingAddController* e, QWidget* view)
{
    using Refused = StocktakingAddController::Refused;
    QWidget* entry = nullptr;
    if (e->refused == Refused::NoLines) {
        entry = view->findChild<QWidget*>(QStringLiteral("editorAddGoods"));
    } else if (e->refused == Refused::EmptyCount) {
        QWidget* lines = view->findChild<QWidget*>(QStringLiteral("editorLines"));
        const QList<QuantityField*> fields = lines ? lines->findChildren<QuantityField*>() : QList<QuantityField*>();
        if (e->refusedLine < size_t(fields.size())) {
            QuantityField* field = fields[qsizetype(e->refusedLine)];
            field->setRefusal(e->refusal);
            entry = field;
        }
    }
    if (entry && entry->isVisible())
        entry->setFocus(Qt::OtherFocusReason);
}

}  // namespace

InventoryEditorParts StocktakingAddView::parts(StocktakingAddController* editor)
{
    InventoryEditorParts p;
    p.lineRow = [editor](size_t i, QWidget* parent) { return countLine(editor, i, parent); };
    return p;
}

StocktakingAddView::StocktakingAddView(QWidget* parent)
    : InventoryEditorView(toolkit::find<StocktakingAddController>(), parent, parts(toolkit::find<StocktakingAddController>()))
{
    StocktakingAddController* e = editor();
    if (auto* frame = findChild<toolkit::PageFrame*>())
        frame->setBackVeto([] { return overlayShowing(); });

    // The first load of an edit: a spinner, or the retry icon, where the lines and the add icon go.
    QWidget* page = findChild<QWidget*>(QStringLiteral("editorPage"));
    QWidget* lines = findChild<QWidget*>(QStringLiteral("editorLines"));
    QWidget* add = findChild<QWidget*>(QStringLiteral("editorAddGoods"));
    auto* column = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
    if (!column || !lines || !add)
        return;
    // The add image stands at the start of the row under the lines (mirrored in a right-to-left
    // page), a little larger than the other editors' one.
    if (auto* icon = qobject_cast<toolkit::IconButton*>(add)) {
        const int edge = scaledWidth(40);
        icon->setIcon(QIcon(AppImage::pixmap(QString::fromLatin1(InventoryEditorParts().addIcon), QSize(edge, edge), 2.0)));
        icon->setIconEdge(edge);
    }
    column->setAlignment(add, Qt::AlignLeft);
    auto* gate = new QStackedWidget(page);
    gate->setObjectName(QStringLiteral("stocktakingLoadGate"));
    auto* spinning = new QWidget;
    (new QVBoxLayout(spinning))->addWidget(new LoadingSpinner(spinning), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([e] { e->retryLoad(); }, failed), 0, Qt::AlignCenter);
    gate->addWidget(spinning);
    gate->addWidget(failed);
    gate->setMinimumHeight(scaledHeight(200));
    column->insertWidget(column->indexOf(lines), gate);
    toolkit::observe(this, {&e->firstLoading, &e->loadFailed}, [e, gate, lines, add] {
        const bool waiting = e->firstLoading() || e->loadFailed();
        gate->setCurrentIndex(e->loadFailed() ? 1 : 0);
        gate->setVisible(waiting);
        lines->setVisible(!waiting);
        add->setVisible(!waiting);
    });
}

StocktakingAddController* StocktakingAddView::editor() const
{
    return static_cast<StocktakingAddController*>(c);
}

void StocktakingAddView::confirm()
{
    if (RefusedEntry::holdsSave(this))
        return;
    const InventoryEditorKind& kind = c->kind;
    auto* dialog = new tfDiaLog({}, {}, tr_(QString::fromUtf8(kind.dialogTextKey)), 1, tr_(QString::fromUtf8(kind.dialogTitleKey)),
                                tr_(QString::fromUtf8(kind.dialogConfirmKey)));
    tfDiaLogOptions options;
    options.dismissible = false;  // a tap outside does nothing
    options.backCloses = true;    // back and Esc close it while the overlay is idle
    options.refusedUnderToast = true;  // idle: no spinner and no toast
    options.guarded = false;      // "确定9" acts on every tap; a running save refuses a second one
    options.cancelGuarded = true; // Cancel passes the double-tap guard
    options.cancelKey = QString::fromUtf8(kind.dialogCancelKey);
    QPointer<StocktakingAddController> self(editor());
    QPointer<StocktakingAddView> view(this);
    self->refused = StocktakingAddController::Refused::Nothing;  // only a refusal of this confirmation moves the keyboard
    options.confirmUntil = [self, view]() -> Future<bool> {
        if (!self)
            return Future<bool>::ready(false);
        const std::optional<Future<bool>> saving = self->confirmSave();
        if (!saving)
            return Future<bool>::ready(false);  // checks failed, or a save runs: the dialog stays
        saving->then(self, [self](bool saved) {
            if (saved && self)
                toolkit::Navigator::instance().closeRoute(self->routeInstance(), QStringLiteral("refreshData"));
        });
        return Future<bool>::ready(true);  // the dialog closes while the save runs
    };
    dialog->setOptions(options);
    tfDiaLog::show(dialog).then(this, [self, view](const QVariant&) {
        if (self && view)
            focusRefusedCountEntry(self, view);
    });
}
