/*
 * Builds the registration page in two layouts from one shared set of fields. The constructor gives
 * the page scaffold two builders, vPage and splitPage; both call fields, whose flag picks the
 * currency control, the style of the Next button and the form of the way back to sign-in. The
 * entries live in RegisterController and not in the widgets: the controls write to it, and
 * observers on its values bring the widgets up to date. The controller is looked up while the view
 * is constructed, so it has to be registered before that.
 */
#include "modules/loginPage/register/RegisterView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "constant/currencyMap.h"
#include "modules/loginPage/RegisterAuthFields.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "modules/loginPage/register/RegisterController.h"
#include "toolkit/DropDown.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/MenuButton.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"
#include "widget/forms/AuthTextFieldFocus.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor registerBrand = AppColorConstant::brandBlue;
}

RegisterView::RegisterView(QWidget* parent) : QWidget(parent), c(toolkit::find<RegisterController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scaffold receives functions and not finished widgets, so each layout is built only when
    // its builder is called. Both builders read c, which the initializer list has already set by
    // then.
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return vPage(); }, [this] { return splitPage(); }));
    AuthTextFieldFocus::install(this);
}

// Shared by the links and the back buttons of both layouts. It is static and needs no view, so the
// lambdas that call it capture nothing.
void RegisterView::_goBack()
{
    if (!DoubleTapGuard::allows())
        return;
    // The zero timer puts the navigation off until control is back in the event loop. The click
    // handler that called this has then returned before the page can be taken down with the button
    // that sent the click.
    QTimer::singleShot(0, [] { toolkit::Navigator::instance().back(); });
}

QWidget* RegisterView::companyField()
{
    auto* field = new toolkit::TextField;
    field->setObjectName(QStringLiteral("companyField"));
    field->setLabel(tr_(QStringLiteral("公司名称")));
    field->setPlaceholderText(tr_(QStringLiteral("公司名称")));
    field->setFont(FontStyleConstant::fontStylew400_14());
    field->setMinimumHeight(toolkit::scaledWidth(44));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #B5B5B5; background: transparent; }"
                                        "QLineEdit:focus { border-bottom: 1.5px solid #7A7A7A; }"));
    field->setFormatters({std::make_shared<toolkit::LengthLimitingFormatter>(30)});
    toolkit::bindTextField(field, c->companyController);
    // With c as the context object, Qt drops the connection when the controller is destroyed, so
    // the lambda cannot run on a dead controller. The other connections in the form are made the
    // same way.
    connect(field, &toolkit::TextField::changed, c, [this](const QString& text) { c->onCompanyChanged(text); });
    return field;
}

QWidget* RegisterView::currencyField()
{
    auto* drop = new toolkit::DropDown;
    drop->setListOverBox(true);  // the currency menu is placed over its box
    drop->setObjectName(QStringLiteral("currencyField"));
    drop->setLabel(tr_(QStringLiteral("货币")));
    std::vector<toolkit::DropDownItem> items;
    for (const Json& row : currencyMap().sortByCodeList())
        items.push_back({QVariant::fromValue(JsonUtil::integer(row, "id")), JsonUtil::string(row, "name")});
    drop->setItems(items);
    // An id of 0 stands for no choice and reaches the box as an invalid QVariant; an id of 3
    // reaches it as a long long 3. The handler below turns this round, storing 0 for an invalid
    // value, so both directions must agree on what 0 means.
    toolkit::observe(drop, {&c->selectedCurrencyId}, [this, drop] { drop->setValue(c->selectedCurrencyId() ? QVariant::fromValue((long long)c->selectedCurrencyId()) : QVariant()); });
    connect(drop, &toolkit::DropDown::changed, c, [this](const QVariant& value) { c->selectedCurrencyId = value.isValid() ? value.toInt() : 0; });
    return drop;
}

// The compact layout's counterpart to currencyField: a button that opens a menu. Both store the
// choice in selectedCurrencyId, so the rest of the form need not know which of them is in use.
QWidget* RegisterView::currencyDropButton()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* caption = new toolkit::Label(tr_(QStringLiteral("货币")));
    caption->setFont(FontStyleConstant::fontStylew400_12());
    caption->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    col->addWidget(caption);
    // The box shows only the chosen currency's name (nothing before a choice), in at most two
    // lines, with the arrow at its right end; the caption above is its label.
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("currencyButton"));
    button->setAccessibleName(tr_(QStringLiteral("货币")));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-bottom: 1px solid #B5B5B5; background: transparent; }"));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 4, 0, 4);
    auto* name = new toolkit::MultiLineElidedLabel(QString(), 2, button);
    name->setObjectName(QStringLiteral("currencyName"));
    name->setFont(FontStyleConstant::fontStylew400_14());
    // The name and the arrow are child widgets lying on top of the button. Without this attribute,
    // here and on the arrow, they would be the targets of the mouse press instead of the button
    // beneath them.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name, 1);
    auto* arrow = new toolkit::Label(button);
    arrow->setPixmap(toolkit::Icons::dropDown(QColor(0x7A, 0x7A, 0x7A)).pixmap(24, 24));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    // The 8 is the row's top and bottom margin of 4 each. With a line spacing of 17 this gives 2 *
    // 17 + 8 = 42, which wins over a scaled minimum of 40. As the height is fixed for two lines, a
    // change from a short name to a long one does not move the fields below.
    const int twoLines = 2 * QFontMetrics(name->font()).lineSpacing() + 8;
    button->setFixedHeight(std::max(toolkit::scaledWidth(40), twoLines));
    toolkit::observe(button, {&c->selectedCurrencyId}, [this, name] {
        name->setFullText(c->selectedCurrencyId() < 1 ? QString() : currencyMap().getCurrencyName(c->selectedCurrencyId()));
    });
    connect(button, &QToolButton::clicked, c, [this, button] {
        auto* menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("currencyMenu"));
        // Each click builds a new menu with the button as its parent. Without this attribute the
        // closed menus would pile up until the button itself is destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const Json& row : currencyMap().sortByCodeList()) {
            const int id = int(JsonUtil::integer(row, "id"));
            QString text = TextProcessing::breakingWord(JsonUtil::string(row, "name"));
            // QMenu reads a single ampersand as the mark of a shortcut letter and hides it.
            // Doubled, it is shown as typed: "A && B" appears as "A & B".
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The id is captured by value because row ends with its loop pass. Setting it is
            // enough: the observer above then puts the new name into the button.
            menu->addAction(text, c, [this, id] { c->selectedCurrencyId = id; });
        }
        toolkit::popUpOver(button, menu);
    });
    col->addWidget(button);
    return box;
}

QWidget* RegisterView::termsRow()
{
    // The constructor takes the values as they are now, and the observer passes on later changes
    // of the three. Ticks go to the controller's onChanged, so the controller decides what becomes
    // of them.
    auto* terms = new ZorvTermsAgreementField(c->termsAccepted(), [this](std::optional<bool> v) { c->onChanged(v); }, c->termsError(), c->termsShakeCount());
    terms->setObjectName(QStringLiteral("termsRow"));
    toolkit::observe(terms, {&c->termsAccepted, &c->termsError, &c->termsShakeCount},
                     [this, terms] { terms->setState(c->termsAccepted(), c->termsError(), c->termsShakeCount()); });
    return terms;
}

// Stacks the controls in the order the user fills them in. Each call makes a new set of widgets,
// while what was entered stays in the controller that both layouts share.
QWidget* RegisterView::fields(bool split)
{
    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(ZorvAuthFields::registerEmailField(c));
    col->addWidget(ZorvAuthFields::registerPassword1Field(c));
    col->addWidget(ZorvAuthFields::registerPassword2Field(c));
    col->addWidget(companyField());
    col->addSpacing(12);
    col->addWidget(split ? currencyField() : currencyDropButton());
    col->addSpacing(12);
    col->addWidget(termsRow());
    const QString nextText = tr_(QStringLiteral("下一步"));
    // The two button classes are different pointer types, which the conditional operator cannot
    // bring together by itself. Casting one to QPushButton* lets the other convert to it.
    QPushButton* next = split ? static_cast<QPushButton*>(new VelmoraBrandButton(nextText, VelmoraDesktopBrandButtonStyles::filled()))
                              : new toolkit::FilledButton(nextText);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setMinimumHeight(50);
    connect(next, &QPushButton::clicked, c, [this] { c->nextStep(); });
    col->addWidget(next);
    if (split) {
        // In the split layout the question and the link form one button, so a click on either part
        // goes back. The early return keeps the compact line below from being added as well.
        auto* back = new toolkit::TextButton(tr_(QStringLiteral("已经注册？")) + QLatin1Char(' ') + tr_(QStringLiteral("登录1")));
        back->setObjectName(QStringLiteral("alreadyRegistered"));
        connect(back, &QPushButton::clicked, c, [] { _goBack(); });
        col->addWidget(back, 0, Qt::AlignLeft);
        return form;
    }
    // On a phone the question is plain text and only the link after it goes back.
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* question = new toolkit::Label(tr_(QStringLiteral("已经注册？")));
    question->setObjectName(QStringLiteral("alreadyRegisteredText"));
    line->addWidget(question);
    auto* signIn = new toolkit::TextButton(tr_(QStringLiteral("登录1")));
    signIn->setObjectName(QStringLiteral("signInLink"));
    connect(signIn, &QPushButton::clicked, c, [] { _goBack(); });
    line->addWidget(signIn);
    line->addStretch();
    col->addLayout(line);
    return form;
}

QWidget* RegisterView::splitPage()
{
    return new VelmoraAuthSplitScaffold(new VelmoraDesktopAuthShell(QStringLiteral("./images/3.0x/login_icon3x.png"), fields(true),
                                                                    [] { _goBack(); }, tr_(QStringLiteral("新用户注册")), registerBrand, false, true));
}

QWidget* RegisterView::vPage()
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("新用户注册")));
    frame->setTitleCentered(true);
    frame->setBarColors(Qt::white, Qt::black);
    frame->setOnBack([] { _goBack(); });
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the viewport. Without this it would keep its own size, and
    // with the horizontal bar switched off any part beyond the edge could not be scrolled to with
    // a bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(toolkit::scaledWidth(24), 16, toolkit::scaledWidth(24), 16);
    col->addWidget(fields(false));
    // Takes up the spare height in a tall window, so the fields stay together at the top.
    col->addStretch();
    scroll->setWidget(body);
    frame->setBody(scroll);
    return frame;
}
