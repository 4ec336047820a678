/*
 * Builds the page around a catalogue editor's form: a title bar with the save action above a
 * scroll area that holds the form. build puts together the whole page and picks one of two layouts
 * by the window's orientation; the other functions hand out single pieces such as the bar, the
 * scroll body or the delete button. Object names are made from one stem, and the style sheets
 * select by these names.
 */
#include "modules/goodsManagement/CatalogueEditorFrame.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"
#include "widget/LeaveQuestion.h"
#include "widget/LoadingSpinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace CatalogueEditorFrame {

namespace {

QWidget* saveButton(const Parts& parts, QWidget* parent)
{
    QPushButton* save = AppButtons::titleAction(parts.saveLabel, parts.saveName, parent);
    // The callback is copied into the connection, so the button does not depend on the Parts
    // object still existing at the click.
    QObject::connect(save, &QPushButton::clicked, save, [onSave = parts.onSave] { onSave(); });
    return save;
}

// A vertical scroll area "<stem>Scroll" over the holder "<stem>Holder" on `background`.
QScrollArea* scrollHolder(const QString& stem, const char* background, QHBoxLayout*& row)
{
    // Made without a parent: the caller has to place it in a layout or widget, which then owns it.
    // The holder's layout comes back through row, still empty, for the caller to fill.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(stem + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setObjectName(stem + QStringLiteral("Holder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the holder alone; a rule without it would also apply
    // to the widgets inside. A stem "abc" on "white" gives "#abcHolder{background:white;}".
    holder->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(holder->objectName(), QLatin1String(background)));
    row = new QHBoxLayout(holder);
    scroll->setWidget(holder);
    toolkit::scrollToControls(scroll);
    return scroll;
}

}  // namespace

QPushButton* saveAction(const QString& text, const char* objectName, std::function<void()> onTap, QWidget* parent)
{
    return AppButtons::guardedTitleAction(text, QString::fromLatin1(objectName), std::move(onTap), parent);
}

QWidget* topBar(const QString& stem, const QString& title, QWidget* action, std::function<void()> onBack, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(stem + QStringLiteral("TopBar"));
    bar->setFixedHeight(scaledHeight(56));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(bar->objectName(), AppColorConstant::brandBlue.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(scaledWidth(8), 0, scaledWidth(16), 0);
    // Read once while the bar is built, to choose the direction of the back arrow.
    const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
    // Named as every other back button, in the display language (the message tables hold no
    // word for it).
    auto* back = new toolkit::IconButton(toolkit::Icons::back(Qt::white, rtl), toolkit::qtOwnText("QShortcut", "Back"),
                                         std::move(onBack), bar);
    back->setObjectName(stem + QStringLiteral("Back"));
    row->addWidget(back);
    auto* label = new toolkit::Label(title, bar);
    label->setFont(CatalogueLayout::landscapeTitleFont());
    label->setStyleSheet(QStringLiteral("color:white;"));
    row->addWidget(label, 1);
    // The action was made before the bar: taken out of the page and put back into the bar, it
    // joins the Tab order after the back arrow, as the bar shows them (the page may have no window
    // yet, where the order cannot be set).
    action->setParent(nullptr);
    action->setParent(bar);
    row->addWidget(action);
    return bar;
}

void build(QWidget* page, const Parts& parts)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout* holderLayout = nullptr;
    // The orientation is asked once, here; turning the window later does not by itself switch the
    // layout.
    if (CatalogueLayout::windowIsPortrait()) {
        QScrollArea* scroll = scrollHolder(parts.name, "white", holderLayout);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        // The form is called with width 0 here and fills the row, as nothing stands beside it. In
        // landscape it is called with scaledWidth(520) and sits centred between two equal
        // stretches.
        holderLayout->addWidget(parts.form(0));
        auto* frame = new toolkit::PageFrame(page);
        frame->setTitle(parts.title);
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->addAction(saveButton(parts, frame));
        frame->setBody(scroll);
        layout->addWidget(frame);
    } else {
        QScrollArea* scroll = scrollHolder(parts.name, "#F2F2F2", holderLayout);
        holderLayout->setContentsMargins(0, scaledHeight(16), 0, scaledHeight(16));
        holderLayout->addStretch(1);
        holderLayout->addWidget(parts.form(scaledWidth(520)));
        holderLayout->addStretch(1);
        // The double-tap guard is asked first, so that a quick second tap does not go back twice.
        auto back = [] {
            if (DoubleTapGuard::allows())
                toolkit::Navigator::instance().back();
        };
        layout->addWidget(topBar(parts.name, parts.title, saveButton(parts, page), back, page));
        // The bar has a fixed height, so the stretch gives the scroll area the rest of the page.
        layout->addWidget(scroll, 1);
    }
}

// The column should already belong to a widget, since that widget is taken as the button's parent.
// The button goes below what the column holds at the time of the call, so it is added after the
// form's fields.
void addDeleteButton(QVBoxLayout* column, const QString& label, const QString& objectName, std::function<void()> onClick)
{
    // The one look of a Delete button across the screens: outlined in the brand blue.
    auto* remove = AppButtons::outlined(label, column->parentWidget());
    remove->setObjectName(objectName);
    remove->setMinimumHeight(scaledHeight(44));
    QObject::connect(remove, &QPushButton::clicked, remove, std::move(onClick));
    column->addSpacing(scaledHeight(12));
    column->addWidget(remove);
}

// The spinner page is added first and is therefore the one shown. The caller fills body.row and
// has to make body.scroll the current page of the stack once there is something to show; it also
// has to give the stack, made without a parent, an owner.
ScrollBody scrollBody(const QString& stem)
{
    ScrollBody body;
    body.stack = new QStackedWidget;
    auto* loading = new QWidget(body.stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    body.stack->addWidget(loading);
    body.scroll = scrollHolder(stem, "#F2F2F2", body.row);
    body.row->setContentsMargins(0, scaledHeight(10), 0, scaledHeight(10));
    body.stack->addWidget(body.scroll);
    return body;
}

// In portrait the column takes the whole row. In landscape it is fixed at scaledWidth(597), and
// the equal stretches on both sides share the remaining width, which keeps it centred.
void placeColumn(QHBoxLayout* row, QWidget* column, bool landscape)
{
    if (!landscape) {
        row->addWidget(column);
        return;
    }
    column->setFixedWidth(scaledWidth(597));
    row->addStretch(1);
    row->addWidget(column);
    row->addStretch(1);
}

void askLeave()
{
    LeaveQuestion::ask();
}

}  // namespace CatalogueEditorFrame
