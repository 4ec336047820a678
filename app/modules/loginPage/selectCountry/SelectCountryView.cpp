#include "modules/loginPage/selectCountry/SelectCountryView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthHeader.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/selectCountry/SelectCountryController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"
#include "widget/PickerRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QColor countryBrand = AppColorConstant::brandBlue;

void closePicker(const QVariant& result = {})
{
    if (DoubleTapGuard::allows())
        toolkit::Navigator::instance().back(result);
}

}  // namespace

SelectCountryView::SelectCountryView(QWidget* parent) : QWidget(parent), c(toolkit::find<SelectCountryController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return _mobileScaffold(); }, [this] { return _splitAuthScaffold(); }));
}

QWidget* SelectCountryView::header(bool split)
{
    auto* bar = new QWidget;
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(split ? 0 : 8, 4, split ? 0 : 8, 4);
    toolkit::observe(bar, {&c->isSearching}, [this, bar, h] {
        while (QLayoutItem* item = h->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (!c->isSearching()) {
            auto* title = new toolkit::Label(tr_(QStringLiteral("国家/地区/代码1")));
            title->setAlignment(Qt::AlignCenter);
            title->setFont(FontStyleConstant::fontStylew500_16());
            h->addWidget(title, 1);
            const QIcon searchIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/icon_order_search3x.png"), QSize(24, 24), bar->devicePixelRatioF()));
            auto* search = new toolkit::IconButton(searchIcon, tr_(QStringLiteral("搜索国家/城市")), [this] {
                if (DoubleTapGuard::allows())
                    c->isSearching = true;
            });
            search->setObjectName(QStringLiteral("startSearch"));
            h->addWidget(search);
            return;
        }
        // A rounded box with the search icon in front of a borderless field and the clear icon
        // after it. The search icon is a picture out of the accessibility tree: added to the
        // field as an action it would be a button without a name to a screen reader.
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("countrySearchBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(QStringLiteral("#countrySearchBox{background:white;border:1px solid #C4C4C4;border-radius:4px;}"));
        auto* boxLine = new QHBoxLayout(box);
        boxLine->setContentsMargins(6, 1, 1, 1);
        boxLine->setSpacing(0);
        auto* icon = new toolkit::Label;
        icon->setObjectName(QStringLiteral("countrySearchIcon"));
        icon->setPixmap(AppImage::pixmap(QStringLiteral("./images/3.0x/icon_order_search3x.png"), QSize(16, 16), bar->devicePixelRatioF()));
        toolkit::setDecorative(icon);
        boxLine->addWidget(icon);
        auto* field = new toolkit::TextField;
        field->setObjectName(QStringLiteral("countrySearch"));
        field->setPlaceholderText(tr_(QStringLiteral("搜索国家/城市")));
        field->setLabel(tr_(QStringLiteral("搜索国家/城市")));
        field->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:white;padding:0 4px;}"));
        toolkit::bindTextField(field, c->searchController);
        connect(field, &toolkit::TextField::changed, c, [this](const QString& text) { c->filterCountries(text); });
        boxLine->addWidget(field, 1);
        // The clear icon ends the box; the search stays open.
        auto* clear = new toolkit::IconButton(toolkit::Icons::close(QColor::fromRgba(0xFF7A7A7A)), tr_(QStringLiteral("取消")), [this] {
            if (DoubleTapGuard::allows()) {
                c->searchController->clear();
                c->filterCountries(QString());
            }
        });
        clear->setObjectName(QStringLiteral("clearSearch"));
        boxLine->addWidget(clear);
        h->addWidget(box, 1);
        auto* cancel = new toolkit::TextButton(tr_(QStringLiteral("取消")));
        cancel->setObjectName(QStringLiteral("cancelSearch"));
        connect(cancel, &QPushButton::clicked, c, [] { closePicker(); });
        h->addWidget(cancel);
        field->setFocus();
    });
    return bar;
}

QWidget* SelectCountryView::_countryListBody()
{
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setObjectName(QStringLiteral("countryList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The application's slim scroll bar, as on its other lists, also where the application has
    // not set it as its style.
    scroll->verticalScrollBar()->setStyle(toolkit::SlimScrollBarStyle::instance());
    toolkit::observe(scroll, {&c->shownCountries}, [this, scroll] {
        auto* list = new QWidget;
        auto* col = new QVBoxLayout(list);
        // Names and codes keep clear of the window's edges and of the scroll bar.
        const int side = toolkit::scaledWidth(16);
        col->setContentsMargins(side, 0, side, 0);
        col->setSpacing(0);
        QList<PickerRow*> rows;
        for (const Json& row : c->shownCountries()) {
            // Name at the leading end, calling code at the trailing end, a divider under each.
            auto* item = new PickerRow(JsonUtil::string(row, "name"), FontStyleConstant::fontStylew400_16(), Qt::black, false, toolkit::scaledWidth(44));
            item->setTrailingText(JsonUtil::string(row, "areaCode"));
            item->setDivider(true);
            item->setObjectName(QStringLiteral("countryRow"));
            connect(item, &QAbstractButton::clicked, c, [row] { closePicker(QVariant::fromValue(row)); });
            col->addWidget(item);
            rows << item;
        }
        col->addStretch();
        // A long list of one choice: Tab passes it in one step, the arrows go through it.
        PickerRow::groupForKeys(rows);
        scroll->setWidget(list);
    });
    return scroll;
}

QWidget* SelectCountryView::_splitAuthScaffold()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(header(true));
    col->addWidget(_countryListBody(), 1);
    auto* shell = new VelmoraDesktopAuthShell(QStringLiteral("./images/3.0x/login_icon3x.png"), content, [] { closePicker(); }, std::nullopt,
                                              countryBrand, true, true);
    auto* scaffold = new VelmoraAuthSplitScaffold(shell);
    // The back arrow hides while searching.
    if (auto* back = shell->header() ? shell->header()->backButton() : nullptr)
        toolkit::observe(back, {&c->isSearching}, [this, back] { back->setVisible(!c->isSearching()); });
    return scaffold;
}

QWidget* SelectCountryView::_mobileScaffold()
{
    auto* frame = new toolkit::PageFrame;
    frame->setBarColors(Qt::white, Qt::black);
    frame->setTitleWidget(header(false));
    toolkit::observe(frame, {&c->isSearching}, [this, frame] {
        frame->setLeading(c->isSearching() ? toolkit::PageFrame::Leading::None : toolkit::PageFrame::Leading::Back);
    });
    frame->setOnBack([] { closePicker(); });
    frame->setBody(_countryListBody());
    return frame;
}
