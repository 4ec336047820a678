/*
 * Builds a popup with one radio row per choice, tracks the ticked value and hands it back through
 * the Navigator's future. show() passes a new dialog to showPopup, the constructor wires each row
 * so that a tick updates m_chosen, and confirm() closes the popup with that value. openingRow()
 * decides where the keyboard starts, for the focus proxy and for the first show alike.
 */
#include "widget/RadioChoiceDialog.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/RadioRow.h"
#include "widget/tfDiaLog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledFontSize;
using toolkit::scaledWidth;

// m_chosen copies from m_options, not from the moved-from parameter, which relies on m_options
// being declared first. Starting from the current value means that an untouched dialog confirms
// with it.
RadioChoiceDialog::RadioChoiceDialog(RadioChoiceDialogOptions options, QWidget* parent)
    : QFrame(parent), m_options(std::move(options)), m_chosen(m_options.current)
{
    setObjectName(QStringLiteral("radioChoiceDialog"));
    setAccessibleName(m_options.title);
    // A reader meets it as the other dialogs: a dialog, modal while it is on top, and not itself
    // focused while the keys are on one of its rows or its button.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(dialogRole));
    setStyleSheet(QStringLiteral("#radioChoiceDialog{background:white;border-radius:8px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaledWidth(24), scaledHeight(20), scaledWidth(24), scaledHeight(12));
    layout->setSpacing(0);
    auto* title = new toolkit::Label(m_options.title, this);
    title->setObjectName(QStringLiteral("radioChoiceTitle"));
    title->setWordWrap(true);
    title->setFont(FontStyleConstant::font(500, scaledFontSize(18)));
    title->setStyleSheet(QStringLiteral("color:#333333;"));
    layout->addWidget(title);
    layout->addSpacing(scaledHeight(8));

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const RadioChoice& choice : m_options.choices) {
        auto* row = new RadioRow(choice.label, this);
        row->setObjectName(QStringLiteral("radioChoice"));
        row->setFont(FontStyleConstant::font(400, scaledFontSize(16)));
        row->setMinimumHeight(scaledHeight(44));
        row->setAccent(AppColorConstant::brandBlue);
        // Ticked before toggled is connected, so the opening choice is not reported through
        // `changed`. The isValid() test keeps every row unticked when there is no current value.
        row->setChecked(m_options.current.isValid() && choice.value == m_options.current);
        group->addButton(row);
        const QVariant value = choice.value;
        // Moving the tick from A to B fires toggled on both rows: A's false is dropped here, B's
        // true stores B and reports it once.
        connect(row, &QRadioButton::toggled, this, [this, value](bool on) {
            if (!on)
                return;
            m_chosen = value;
            if (m_options.changed)
                m_options.changed(value);
        });
        layout->addWidget(row);
        m_rows.push_back(row);
    }
    layout->addSpacing(scaledHeight(8));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new toolkit::TextButton(tr_(m_options.confirmKey), this);
    ok->setObjectName(QStringLiteral("radioChoiceConfirm"));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // The proxy is fixed here from the opening tick; later ticks do not move it, and a dialog
    // without choices gets none.
    if (RadioRow* opening = openingRow())
        setFocusProxy(opening);
}

RadioRow* RadioChoiceDialog::openingRow() const
{
    for (RadioRow* row : m_rows)
        if (row->isChecked())
            return row;
    return m_rows.empty() ? nullptr : m_rows.front();
}

void RadioChoiceDialog::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Like a radio group, the dialog opens on the ticked row (the first when none is ticked): the
    // keyboard starts on the current choice, not on whatever row happens to come first.
    if (m_openedOnce)
        return;
    // A later show of the same dialog does not pull the keyboard back to the ticked row.
    m_openedOnce = true;
    if (RadioRow* opening = openingRow())
        opening->setFocus(Qt::OtherFocusReason);
}

// The window's limit is applied last, so it wins over the minimum: content 350 wide, a scaled
// minimum of 280 and a limit of 320 give 320.
QSize RadioChoiceDialog::sizeHint() const
{
    const QWidget* window = toolkit::Navigator::instance().host();
    const int widest = tfDiaLog::maxWidthFor(window ? window->width() : 400);
    const int wanted = std::max(QFrame::sizeHint().width(), scaledWidth(280));
    const int width = std::min(wanted, widest);
    // The height is asked for the final width, since a narrowed title may wrap onto more lines.
    return QSize(width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : QFrame::sizeHint().height());
}

void RadioChoiceDialog::confirm()
{
    // An unguarded dialog does not consult the guard at all; a refused tap leaves the dialog open
    // with its choice kept.
    if (m_options.guarded && !DoubleTapGuard::allows())
        return;
    toolkit::Navigator::instance().closePopup(this, m_chosen.isValid() ? m_chosen : QVariant());
}

Future<QVariant> RadioChoiceDialog::show(RadioChoiceDialogOptions options)
{
    // Read before `options` is moved into the dialog; the one flag governs both the barrier and
    // back.
    const bool dismissible = options.dismissible;
    auto* dialog = new RadioChoiceDialog(std::move(options));
    toolkit::PopupOptions popup;
    popup.barrierDismissible = dismissible;
    popup.closesOnBack = dismissible;
    return toolkit::Navigator::instance().showPopup(dialog, popup);
}
