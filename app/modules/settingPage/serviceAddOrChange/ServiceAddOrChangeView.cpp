/*
 * Builds the page where an agent's code is typed, looked up and confirmed. The view copies no text
 * itself: its fields are bound to the text controllers of ServiceAddOrChangeController, so what
 * that controller writes into name, telephone and address appears in the three disabled fields.
 * The lookup button leads to checkService() and the bottom button to addService(). The constructor
 * fetches the controller first and uses its text controllers while laying out the page, so these
 * have to exist before the view is built.
 */
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeController.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Makes one underlined field tied to the given text controller. With editable false the field is
// disabled and just shows what the controller holds.
toolkit::TextField* agentField(const QString& label, toolkit::TextEditingController* controller, bool editable)
{
    auto* field = new toolkit::TextField;
    // Named for screen readers only: the caption above already says what the field holds, and
    // the same word again inside the empty field would read as an entry.
    field->setAccessibleName(label);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input method hint above merely suggests a numeric keypad; this filter is what keeps
    // other characters out, so "12a-34" comes through as "1234". The length limit runs after it
    // and therefore counts digits alone.
    field->setFormatters({std::make_shared<toolkit::AllowFilter>(QStringLiteral("[0-9]")), std::make_shared<toolkit::LengthLimitingFormatter>(15)});
    field->setEnabled(editable);
    field->setFixedHeight(toolkit::scaledWidth(40));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #7A7A7A; color: black; background: transparent;"
                                        " selection-background-color: " VELMORA_BRAND_BLUE_CSS "; font-size: 16px; }"
                                        "QLineEdit:focus { border-bottom: 1px solid " VELMORA_BRAND_BLUE_CSS "; }"));
    toolkit::bindTextField(field, controller);
    return field;
}

// The bar's back control is the page's own picture; Esc runs it as it would the standard arrow.
class AgentPageBackPicture : public toolkit::IconButton, public toolkit::BackAction {
public:
    AgentPageBackPicture() : toolkit::IconButton(QIcon(), toolkit::qtOwnText("QShortcut", "Back"), [] { toolkit::Navigator::instance().back(); })
    {
        setObjectName(QStringLiteral("agentPageBack"));
        const int edge = toolkit::scaledWidth(20);
        // The base was built with an empty icon because the picture depends on this widget's own
        // devicePixelRatioF(), which can be asked only once the base exists.
        setIcon(QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/back.png"), QSize(edge, edge), devicePixelRatioF())));
        setIconEdge(edge);
        // A back arrow points to the side the reader came from, so it has to flip when the layout
        // runs right to left.
        setMirroredRightToLeft(true);
    }
    bool runBack() override
    {
        // Going through click() instead of calling the navigator keeps one handler, the one given
        // to the constructor, for both key and pointer.
        click();
        return true;
    }
};

}  // namespace

ServiceAddOrChangeView::ServiceAddOrChangeView(QWidget* parent) : QWidget(parent), c(toolkit::find<ServiceAddOrChangeController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("添加")));
    frame->setBarColors(Qt::white, Qt::black);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew400_16());
    frame->setLeadingWidget(new AgentPageBackPicture);
    layout->addWidget(frame);

    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    const int side = toolkit::scaledWidth(16);
    col->setContentsMargins(side, toolkit::scaledWidth(8), side, toolkit::scaledWidth(13));
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* fields = new QVBoxLayout(list);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(toolkit::scaledWidth(12));
    // Puts a caption directly above its input. The input may be a single field or, as for the
    // code, a row holding a field and a button.
    auto addLabelled = [fields](const QString& label, QWidget* input) {
        auto* caption = new toolkit::Label(label);
        caption->setFont(FontStyleConstant::fontStylew400_14());
        fields->addWidget(caption);
        fields->addWidget(input);
    };
    const QString codeLabel = tr_(QStringLiteral("代码1"));
    auto* codeRow = new QWidget;
    auto* codeLayout = new QHBoxLayout(codeRow);
    // Without this the nested layout's default margins would indent the code row against the
    // fields below it.
    codeLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the field the width the button leaves over.
    codeLayout->addWidget(agentField(codeLabel, c->codeController, true), 1);
    auto* lookUp = new toolkit::FilledButton(tr_(QStringLiteral("确定2")));
    lookUp->setObjectName(QStringLiteral("lookUpAgent"));
    lookUp->setFont(FontStyleConstant::fontStylew500_14());
    lookUp->setFixedHeight(toolkit::scaledWidth(32));
    // With this view as the context object, Qt drops the connection when the view is destroyed.
    connect(lookUp, &QPushButton::clicked, this, [this] {
        if (DoubleTapGuard::allows())
            c->checkService();
    });
    codeLayout->addWidget(lookUp);
    addLabelled(codeLabel, codeRow);
    addLabelled(tr_(QStringLiteral("姓名")), agentField(tr_(QStringLiteral("姓名")), c->name, false));
    addLabelled(tr_(QStringLiteral("电话")), agentField(tr_(QStringLiteral("电话")), c->telephone, false));
    addLabelled(tr_(QStringLiteral("地址")), agentField(tr_(QStringLiteral("地址")), c->address, false));
    // The content widget grows with the scroll area, so on a tall page this stretch takes the
    // spare height and keeps the fields together at the top.
    fields->addStretch();
    scroll->setWidget(list);
    // The scroll area takes the spare height and the confirm button is added after it, outside the
    // scrolled content, so the button stays in place while the fields scroll.
    col->addWidget(scroll, 1);

    auto* confirm = new toolkit::FilledButton(tr_(QStringLiteral("确定2")));
    confirm->setObjectName(QStringLiteral("bindAgent"));
    confirm->setRadius(12);
    confirm->setFont(FontStyleConstant::fontStylew500_16());
    confirm->setFixedSize(toolkit::scaledWidth(339), toolkit::scaledWidth(44));
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (DoubleTapGuard::allows())
            c->addService();
    });
    col->addWidget(confirm, 0, Qt::AlignHCenter);
    frame->setBody(page);
}
