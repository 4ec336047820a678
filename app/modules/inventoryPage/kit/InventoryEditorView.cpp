/*
 * Builds the page of a stock document editor from the controller's kind and the optional
 * `InventoryEditorParts`, and turns taps into calls on the controller. The constructor lays out
 * the fixed column once; the goods lines are dropped and built anew by `buildLines` as
 * `linesShown` changes, with quantities and memo held in the controller's text controllers. The
 * add icon opens the goods picker and hands its result to the controller. Save opens a
 * confirmation that runs `submit()`, and a saved document closes the editor's route. Continuations
 * that outlast a tap hold the controller in a `QPointer` and leave the view alone, since either
 * may be gone by then.
 */
#include "modules/inventoryPage/kit/InventoryEditorView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/InventoryEditorController.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/RefusedEntry.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/ListPageLoadGate.h"
#include "widget/MemoField.h"
#include "widget/PageEscape.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"
#include "widget/tfDiaLog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

InventoryEditorView::InventoryEditorView(InventoryEditorController* controller, QWidget* parent, InventoryEditorParts parts)
    : QWidget(parent), c(controller), m_parts(std::move(parts))
{
    const InventoryEditorKind& kind = c->kind;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QString::fromUtf8(kind.titleKey)));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    const QString saveText = tr_(QString::fromUtf8(kind.saveKey));
    QPushButton* save = nullptr;
    // Both buttons end in `confirm()`; they differ just in whether the tap passes the double-tap
    // guard first.
    if (kind.saveGuarded) {
        save = AppButtons::guardedTitleAction(saveText, QStringLiteral("editorSave"), [this] { confirm(); });
    } else {
        save = AppButtons::titleAction(saveText, QStringLiteral("editorSave"));
        connect(save, &QPushButton::clicked, this, [this] { confirm(); });
    }
    frame->addAction(save);
    if (kind.backRefusedUnderToast) {
        // A back request waits until the overlay is clear: a save under way, or its outcome read.
        frame->setBackVeto([] {
            const toolkit::LoadingOverlay* overlay = toolkit::LoadingOverlay::instance();
            return overlay && (overlay->isShowingLoading() || overlay->isShowingToast());
        });
    }
    layout->addWidget(frame);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("editorScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolkit::scrollToControls(scroll);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("editorPage"));
    page->setStyleSheet(QStringLiteral("#editorPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(16));
    column->setSpacing(scaledHeight(8));
    if (m_parts.header) {
        QWidget* header = m_parts.header(page);
        column->addWidget(header);
        // Each part joins `m_columnParts` in the order it stands in the column, because
        // `buildLines` hands this list to `orderTabStops`. A part added to the column but not here
        // would be left out of that ordering.
        m_columnParts << header;
    }
    auto* memo = new MemoField(&c->memoController, tr_(QString::fromUtf8(kind.memoHintKey)) + QStringLiteral(":"),
                               InventoryEditorController::memoLimit, page);
    memo->setCounterVisible(m_parts.memoCounter);
    column->addWidget(memo);
    m_columnParts << memo;
    // This holder stays for the life of the page and just its rows are replaced, so the column and
    // `m_columnParts` need no change when lines are rebuilt.
    m_lines = new QWidget(page);
    m_lines->setObjectName(QStringLiteral("editorLines"));
    m_linesLayout = new QVBoxLayout(m_lines);
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    m_linesLayout->setSpacing(0);
    column->addWidget(m_lines);
    m_columnParts << m_lines;
    if (m_parts.footer) {
        QWidget* footer = m_parts.footer(page);
        column->addWidget(footer);
        m_columnParts << footer;
    }
    const int edge = scaledWidth(m_parts.addIconEdge);
    const bool addGuarded = kind.addGuarded;
    auto* add = new toolkit::IconButton(QIcon(AppImage::pixmap(QString::fromLatin1(m_parts.addIcon), QSize(edge, edge), 2.0)),
                                        tr_(QStringLiteral("新增")), [this, addGuarded] {
                                            // The guard is asked only where the kind wants it; an
                                            // unguarded icon opens the picker at every tap.
                                            if (!addGuarded || DoubleTapGuard::allows())
                                                pickGoods();
                                        }, page);
    add->setObjectName(QStringLiteral("editorAddGoods"));
    add->setIconEdge(edge);
    column->addWidget(add, 0, Qt::AlignHCenter);
    m_columnParts << add;
    // The holder exists even without an `underAdd` part, so `buildLines` can empty and fill its
    // layout without a null check.
    auto* underAdd = new QWidget(page);
    m_columnParts << underAdd;
    m_underAddLayout = new QVBoxLayout(underAdd);
    m_underAddLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(underAdd);
    column->addStretch(1);
    scroll->setWidget(page);
    // The gate needs both flags; with one of them missing the form shows at once. `retry` may be
    // empty, so it is tested when the gate runs it.
    if (m_parts.loaded && m_parts.failed)
        frame->setBody(new ListPageLoadGate(ListPageLoadGate::UntilLoaded {}, m_parts.loaded, m_parts.failed,
                                            [this] { if (m_parts.retry) m_parts.retry(); }, scroll));
    else
        frame->setBody(scroll);

    // Registered last: `buildLines` uses `m_lines`, both layouts and `m_columnParts`, which must
    // all be set by then.
    toolkit::observe(this, {&c->linesShown}, [this] { buildLines(); });
}

// Empties both line boxes, then fills them from the controller if the lines are to show. Row i
// pairs `selectGoods[i]` with `numController[i]`, so the two must be in step before `linesShown`
// turns true.
void InventoryEditorView::buildLines()
{
    // Lines are built anew while the user may be typing in one (the stock count's expected stock
    // comes a moment after the picker closed): that line's field keeps the focus and caret, also
    // across a pass that only empties the lines before the next one fills them.
    if (const QWidget* focused = window()->focusWidget(); focused && m_lines->isAncestorOf(focused))
        m_typing = toolkit::PageState::of(m_lines);
    // `takeAt` passes the layout item to the caller but not its widget, so both are deleted. The
    // focused field dies here too, which is why its state is read above.
    for (QVBoxLayout* box : {m_linesLayout, m_underAddLayout}) {
        while (QLayoutItem* item = box->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    // `m_typing` is kept on this way out: after false and then true, the second pass puts the
    // caret back into the new row.
    if (!c->linesShown())
        return;
    // A part's callback may return null for nothing to show. The explicit `show()` is needed
    // because a widget added to a parent that is already visible stays hidden by default.
    const auto place = [](QVBoxLayout* box, QWidget* part) {
        if (!part)
            return;
        box->addWidget(part);
        part->show();
    };
    if (m_parts.linesHeader && !c->selectGoods.empty())
        place(m_linesLayout, m_parts.linesHeader());
    // Bounded by both lists: three goods with two quantity fields give two rows, not a read past
    // the end.
    for (size_t i = 0; i < c->selectGoods.size() && i < c->numController.size(); ++i) {
        QWidget* row = m_parts.lineRow ? m_parts.lineRow(i, m_lines) : lineRow(i, m_lines);
        m_linesLayout->addWidget(row);
        row->show();  // shown with the page, even when it is built while the picker covers it
        if (m_parts.lineDetail)
            place(m_linesLayout, m_parts.lineDetail(i));
    }
    if (m_parts.underAdd)
        place(m_underAddLayout, m_parts.underAdd());
    // Lines built after the page came after its Add button in Tab order: they go back to their
    // place on screen, above it.
    toolkit::orderTabStops(m_columnParts);
    // Restored once the rows exist, then cleared, so a later rebuild does not pull the focus back
    // to a line the user has left.
    if (!m_typing.isEmpty()) {
        m_typing.restoreTo(m_lines);
        m_typing = {};
    }
}

// The default row. `i` must be valid in both `selectGoods` and `numController`, which the loop in
// `buildLines` ensures. The field gets a plain pointer to the controller's own text controller, so
// the row has to be deleted before that controller entry is dropped or replaced.
QWidget* InventoryEditorView::lineRow(size_t i, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("editorLine"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, scaledHeight(6), 0, scaledHeight(6));
    h->setSpacing(scaledWidth(12));
    const QString text = GoodsLabel::text(c->selectGoods[i], c->kind.lineLabel);
    auto* label = new SingleLineElidedLabel(text, row);
    label->setObjectName(QStringLiteral("editorLineLabel"));
    label->setFont(FontStyleConstant::fontStylew400_14());
    auto* field = new QuantityField(c->numController[i].get(), text, row);
    field->setFixedWidth(scaledWidth(110));
    field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #CCCCCC;padding:4px;}"));
    // Stretch 1 gives the label the width left beside the fixed field, so long names are cut, not
    // the quantity.
    h->addWidget(label, 1);
    h->addWidget(field);
    return row;
}

bool InventoryEditorView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

// The controller is told of every return from the picker. A result of another type, such as the
// empty one of a picker left without a choice, reaches it as `nullopt`.
void InventoryEditorView::pickGoods()
{
    QPointer<InventoryEditorController> editor(c);
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(c->kind.pickerRoute), QVariant::fromValue(c->pickerHandOff()))
        .then(c, [editor](const QVariant& result) {
            if (!editor)
                return;
            if (result.canConvert<GoodsPickerResult>())
                editor->applyPickerResult(result.value<GoodsPickerResult>());
            else
                editor->applyPickerResult(std::nullopt);
        });
}

// Opens the confirmation unless an entry in this view holds the save back. The dialog's confirm
// button runs `submit()`, and what follows depends on the result the dialog closes with.
void InventoryEditorView::confirm()
{
    if (RefusedEntry::holdsSave(this))
        return;
    const InventoryEditorKind& kind = c->kind;
    auto* dialog = new tfDiaLog({}, {}, tr_(QString::fromUtf8(kind.dialogTextKey)), 1, tr_(QString::fromUtf8(kind.dialogTitleKey)),
                                tr_(QString::fromUtf8(kind.dialogConfirmKey)));
    tfDiaLogOptions options;
    options.dismissible = kind.dialogDismissible;
    // Back closes even a confirmation that a tap outside does not (never while saving).
    options.backCloses = true;
    options.refusedUnderToast = kind.backRefusedUnderToast;
    // The save itself passes the double-tap guard, after its checks; Cancel where the kind says.
    options.guarded = false;
    options.cancelGuarded = kind.cancelGuarded;
    options.cancelKey = QString::fromUtf8(kind.dialogCancelKey);
    QPointer<InventoryEditorController> editor(c);
    // A refused check leaves the confirmation open over its toast, with the keyboard in it.
    options.confirmUntil = [editor] { return editor ? editor->submit() : Future<bool>::ready(false); };
    dialog->setOptions(options);
    // Bound to the controller, not the view, with `confirmLeftUnsaved` copied in, so nothing here
    // reads a member of the view.
    tfDiaLog::show(dialog).then(c, [editor, leftUnsaved = m_parts.confirmLeftUnsaved](const QVariant& result) {
        if (!editor)
            return;
        // `refreshPage` is the one result taken as saved; Cancel, back or a tap outside count as
        // leaving without a save, and the editor stays open.
        if (result.toString() != QLatin1String("refreshPage")) {
            if (leftUnsaved)
                leftUnsaved();
            return;
        }
        // Saved: the editor closes, with its result where the list waits for one.
        const bool withResult = editor->kind.ending == InventoryEditorKind::Ending::CloseWithResult;
        // `ReloadListThenClose` closes with an invalid `QVariant`, which
        // `InventoryListController::afterEditor` ignores: that list was already reloaded during
        // `submit()`, and a result would load it again.
        toolkit::Navigator::instance().closeRoute(editor->routeInstance(),
                                                  withResult ? QVariant(QString::fromLatin1(editor->kind.resultText)) : QVariant());
    });
}
