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
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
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

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor registerBrand = AppColorConstant::brandBlue;
}

RegisterView::RegisterView(QWidget* parent) : QWidget(parent), c(toolkit::find<RegisterController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return vPage(); }, [this] { return splitPage(); }));
    AuthTextFieldFocus::install(this);
}

void RegisterView::_goBack()
{
    if (!DoubleTapGuard::allows())
        return;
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
    toolkit::observe(drop, {&c->selectedCurrencyId}, [this, drop] { drop->setValue(c->selectedCurrencyId() ? QVariant::fromValue((long long)c->selectedCurrencyId()) : QVariant()); });
    connect(drop, &toolkit::DropDown::changed, c, [this](const QVariant& value) { c->selectedCurrencyId = value.isValid() ? value.toInt() : 0; });
    return drop;
}

QWidget* RegisterView::currencyDropButton()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* caption = new toolkit::Label(tr_(QStringLiteral("货币")));
    caption->setFont(FontStyleConstant::fontStylew400_12());
    caption->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    col->addWidget(caption);
    // One scrolling list with the arrow at the right end, as in the wide layout; a menu of 154
    // currencies would spread over several columns across the screen.
    col->addWidget(currencyField());
    return box;
}

QWidget* RegisterView::termsRow()
{
    auto* terms = new ZorvTermsAgreementField(c->termsAccepted(), [this](std::optional<bool> v) { c->onChanged(v); }, c->termsError(), c->termsShakeCount());
    terms->setObjectName(QStringLiteral("termsRow"));
    toolkit::observe(terms, {&c->termsAccepted, &c->termsError, &c->termsShakeCount},
                     [this, terms] { terms->setState(c->termsAccepted(), c->termsError(), c->termsShakeCount()); });
    return terms;
}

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
    QPushButton* next = split ? static_cast<QPushButton*>(new VelmoraBrandButton(nextText, VelmoraDesktopBrandButtonStyles::filled()))
                              : new toolkit::FilledButton(nextText);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setMinimumHeight(50);
    connect(next, &QPushButton::clicked, c, [this] { c->nextStep(); });
    col->addWidget(next);
    auto* back = new toolkit::TextButton(tr_(QStringLiteral("已经注册？")) + QLatin1Char(' ') + tr_(QStringLiteral("登录1")));
    back->setObjectName(QStringLiteral("alreadyRegistered"));
    connect(back, &QPushButton::clicked, c, [] { _goBack(); });
    col->addWidget(back, 0, Qt::AlignLeft);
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
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(toolkit::scaledWidth(24), 16, toolkit::scaledWidth(24), 16);
    col->addWidget(fields(false));
    col->addStretch();
    scroll->setWidget(body);
    frame->setBody(scroll);
    return frame;
}
