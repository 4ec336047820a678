/*
 * Builds the whole panel in the constructor and leaves opening and closing to the application's
 * Navigator: show() hands the panel over as a popup, and dismiss() asks for it to be closed with a
 * result. Both looks share one column of title, question and button row; margins, alignment and
 * the kind of buttons differ. No click is connected here, so the caller connects the two buttons
 * itself. The size given to setPanelSize() is kept, because the size hint and the height
 * calculation read it later.
 */
#include "widget/ConfirmPanel.h"

#include "constant/AppColorConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/WrappingLabel.h"
#include "widget/AppButtons.h"
#include "widget/LayoutDirectionText.h"
#include "widget/tfDiaLog.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sizes are design units of the screen-size adaptation, as the screens that draw these give them.
toolkit::WrappingLabel* confirmPanelText(const QString& text, const char* name, double fontSize, int weight, const QColor& color,
                                  bool centred)
{
    // Made without a parent: adding the label to the panel's column gives it to the panel.
    auto* label = new toolkit::WrappingLabel(text);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    // A small scaled size could round to 0, which QFont does not accept as a pixel size, so 1 is
    // the least.
    font.setPixelSize(std::max(1, qRound(toolkit::scaledFontSize(fontSize))));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    else
        alignToLayoutStart(label);
    return label;
}

}  // namespace

ConfirmPanel::ConfirmPanel(Look look, const QString& title, const QString& question, const QString& cancelText,
                           const QString& confirmText, QWidget* parent)
    : QFrame(parent), m_look(look)
{
    // Met by a screen reader as every other confirmation: a dialog named by its title, its
    // question read as it opens.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(dialogRole));
    setObjectName(QStringLiteral("confirmPanel"));
    setAccessibleName(title);
    setAccessibleDescription(question);
    setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set above, so the white fill and the rounded corners do
    // not pass on to the child widgets.
    setStyleSheet(QStringLiteral("#confirmPanel { background: white; border-radius: 4px; }"));

    const bool centred = look == Look::EndButtons;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(toolkit::scaledWidth(24), toolkit::scaledHeight(20), toolkit::scaledWidth(centred ? 24 : 16),
                               toolkit::scaledHeight(centred ? 20 : 8));
    column->setSpacing(0);
    auto* titleLabel = confirmPanelText(title, "dialogTitle", 20, QFont::Medium, Qt::black, centred);
    auto* questionLabel = confirmPanelText(question, "dialogContent", 16, QFont::Normal, QColor(0x55, 0x55, 0x55), centred);
    column->addWidget(titleLabel);
    column->addSpacing(toolkit::scaledHeight(12));
    column->addWidget(questionLabel);
    // Takes the spare height of a panel taller than its content, which keeps the buttons at the
    // bottom; the spacing after it is the least gap that remains.
    column->addStretch(1);
    column->addSpacing(toolkit::scaledHeight(centred ? 20 : 12));

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    toolkit::FilledButton* cancel = nullptr;
    toolkit::FilledButton* confirm = nullptr;
    if (look == Look::TextButtons) {
        cancel = new toolkit::TextButton(cancelText);
        confirm = new toolkit::TextButton(confirmText);
        for (toolkit::FilledButton* b : {cancel, confirm}) {
            b->setColor(AppColorConstant::brandBlue);
            b->setMinimumHeight(toolkit::scaledHeight(36));
            b->setWrapsText(true);
        }
        // setButtonGap() finds the gap as item 2 of this row, so an item added or moved before it
        // breaks that method.
        row->addStretch(1);
        row->addWidget(cancel);
        row->addSpacing(toolkit::scaledWidth(8));
        row->addWidget(confirm);
    } else {
        cancel = AppButtons::outlined(cancelText);
        confirm = AppButtons::filled(confirmText);
        for (toolkit::FilledButton* b : {cancel, confirm}) {
            b->setMinimumSize(toolkit::scaledWidth(80), toolkit::scaledHeight(36));
            b->setWrapsText(true);
        }
        row->addWidget(cancel);
        row->addStretch(1);
        row->addSpacing(toolkit::scaledWidth(16));
        row->addWidget(confirm);
    }
    for (toolkit::FilledButton* b : {cancel, confirm}) {
        QFont font = b->font();
        font.setPixelSize(std::max(1, qRound(toolkit::scaledFontSize(14))));
        font.setWeight(QFont::Medium);
        b->setFont(font);
    }
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    confirm->setObjectName(QStringLiteral("dialogConfirm"));
    // Joining the row to the panel's layout makes the panel the buttons' parent, so this comes
    // before Cancel asks for the focus.
    column->addLayout(row);
    m_buttonRow = row;
    m_cancel = cancel;
    m_confirm = confirm;
    cancel->setDefault(true);
    cancel->setFocus();
}

void ConfirmPanel::setPanelSize(const QSize& size)
{
    m_size = size;
    setFixedWidth(size.width());
    setMinimumHeight(size.height());
    updateGeometry();
}

void ConfirmPanel::setButtonGap(int pixels)
{
    // The EndButtons row has a spacer at index 2 as well, its least gap between the buttons, which
    // the code below would resize without this return.
    if (m_look != Look::TextButtons)
        return;
    auto* row = static_cast<QHBoxLayout*>(m_buttonRow);
    // The gap sits between the two buttons: stretch, Cancel, gap, confirm.
    if (QLayoutItem* gap = row->itemAt(2); gap && gap->spacerItem()) {
        gap->spacerItem()->changeSize(pixels, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        // Changing a spacer does not tell its layout, which would go on using the sizes it has
        // cached.
        row->invalidate();
    }
}

// Without a set width, a missing host counts as a window of 800 pixels, so the panel takes at most
// 752; a window narrower than 48 gives 0, not a negative width.
QSize ConfirmPanel::sizeHint() const
{
    int width = m_size.width();
    if (width <= 0) {
        const QWidget* host = toolkit::Navigator::instance().host();
        const int window = host ? host->width() : 800;
        width = std::min(tfDiaLog::maxWidthFor(window), std::max(0, window - 48));
    }
    return QSize(width, heightForWidth(width));
}

// The set height is only a floor: with 200 set and content that needs 240, the result is 240. An
// unset size has height -1 and so raises nothing.
int ConfirmPanel::heightForWidth(int width) const
{
    return std::max(m_size.height(), layout()->totalHeightForWidth(width));
}

Future<QVariant> ConfirmPanel::show()
{
    toolkit::PopupOptions options;
    options.barrierDismissible = true;
    return toolkit::Navigator::instance().showPopup(this, options);
}

void ConfirmPanel::dismiss(const QVariant& result)
{
    toolkit::Navigator::instance().closePopup(this, result);
}
