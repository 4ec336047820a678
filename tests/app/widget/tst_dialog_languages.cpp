// Every confirmation the client asks, in every display language, on a phone and in a wide
// window: each word of its title, its question and its two buttons is drawn, none cut by the
// dialog, its scroll area or the window, none shortened to "…", no line broken inside a word
// without a hyphen or inside a Burmese, Khmer or Thai syllable, and the buttons stay two equal
// halves of one row.
#include "constant/Messages.h"
#include "services/locale/LocaleEnvironment.h"
#include "services/session/HomeController.h"
#include "support/DisplayLanguage.h"
#include "support/LineBreaks.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/ConfirmPanel.h"
#include "widget/tfDiaLog.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using toolkit::Navigator;

namespace dialoglanguages {

// The keys of one dialog as a screen builds it; no cancel key: one full-width confirm button.
struct DialogKeys {
    const char* title;
    const char* content;
    const char* cancel;
    const char* confirm;
};

// The client's confirmations in the application's dialog: the catalogue's deletions, the
// purchase's cancellation, the invoice review, each inventory document's submission, and the
// registration's message.
const DialogKeys kDialogs[] = {
    {"删除商品", "您确定要删除商品？", "取消15", "删除5"},
    {"移除项目", "您确定要删除此项目？", "取消15", "删除5"},
    {"移除项目1", "您确定要删除此项目？1", "取消15", "删除5"},
    {"是否取消", "是否取消未到货", "取消5", "取消未到货"},
    {"审核", "是否审核此发票", "取消16", "审核1"},
    {"是否采购", "是否提交采购单", "取消5", "确定9"},
    {"是否接收", "库存数量将会被更改", "取消3", "确定6"},
    {"是否退货", "库存数量将会被更改1", "取消4", "确定7"},
    {"是否入库", "商品库存数量将会被改变1", "取消8", "确定14"},
    {"是否调拨", "是否提交调拨单", "取消6", "确定10"},
    {"是否接收1", "商品库存数量将会被改变", "取消7", "确定11"},
    {"是否报损", "商品库存数量将会被改变2", "取消9", "确定16"},
    {"是否报丢", "商品库存数量将会被改变3", "取消11", "确定19"},
    {"是否盘点", "库存数量将会被更改", "取消5", "确定9"},
    {"是否生产", "商品库存数量将会被改变4", "取消14", "确定25"},
    {"是否拆卸", "商品库存数量将会被改变4", "取消14", "确定25"},
    {"注册成功", nullptr, nullptr, "确定27"},
};

// The confirmations that screens draw in a look of their own: leaving an edited form, and the
// supplier's delete on a phone and on a tablet.
struct PanelKeys {
    ConfirmPanel::Look look;
    DialogKeys keys;
    QSize designSize;  // none: the dialog's width in the window
};
const PanelKeys kPanels[] = {
    {ConfirmPanel::Look::TextButtons, {"未保存的更改", "您确定要关闭且不储存更改吗？", "继续编辑", "放弃变更"}, {}},
    {ConfirmPanel::Look::EndButtons, {"删除1", "是否删除该供应商", "取消13", "确定23"}, {}},
    {ConfirmPanel::Look::TextButtons, {"删除1", "是否删除该供应商", "取消13", "确定23"}, {390, 158}},
};

QString translated(const char* key)
{
    return key ? tr_(QString::fromUtf8(key)) : QString();
}

QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// A window `width` wide showing one blank page, for dialogs to open over.
void openBlankPageIn(QWidget& window, int width)
{
    window.resize(width, 800);
    window.show();
    Navigator::instance().setHost(&window);
    toolkit::RouteEntry page;
    page.name = QStringLiteral("/page");
    page.page = [] { return new QWidget; };
    Navigator::instance().setRoutes({page});
    Navigator::instance().offAllNamed(QStringLiteral("/page"));
}

// What a person misses of the dialog on screen, one line each; the application's dialog also keeps
// its buttons two equal halves of one row, and its width.
QStringList missing(QWidget* window, QWidget* dialog, const QString& language, bool appDialog = true)
{
    QStringList faults;
    const QRect onWindow(dialog->mapTo(window, QPoint()), dialog->size());
    if (!window->rect().contains(onWindow))
        faults << QStringLiteral("the dialog reaches past the window");
    const std::vector<testsupport::DrawnText> runs = testsupport::drawnTexts(dialog);
    std::map<QWidget*, QString> drawn;
    for (const testsupport::DrawnText& run : runs) {
        drawn[run.widget] += run.text;
        if (testsupport::inkCut(run))
            faults << QStringLiteral("\"%1\" is cut").arg(run.text);
    }
    // Each text drawn whole: the same characters as the widget holds, none left out for "…".
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        QString whole;
        if (auto* label = qobject_cast<QLabel*>(w))
            whole = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            whole = button->text();
        if (!w->isVisible() || whole.isEmpty())
            continue;
        // Each line ends between words or syllables, or where a long word carries a hyphen.
        if (const auto rule = testsupport::breakRuleOf(language)) {
            const QStringList broken = testsupport::lineBreakFaults(*rule, whole, testsupport::linesDrawnBy(w));
            if (!broken.isEmpty()) {
                faults << QStringLiteral("\"%1\": %2").arg(whole, broken.join(QStringLiteral("; ")));
                continue;
            }
        } else if (withoutBlanks(drawn[w]) != withoutBlanks(whole)) {
            faults << QStringLiteral("\"%1\" is drawn as \"%2\"").arg(whole, drawn[w]);
        }
    }
    if (!appDialog)
        return faults;
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("dialogCancel"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("dialogConfirm"));
    if (cancel && (cancel->width() != confirm->width() || cancel->y() != confirm->y() || cancel->height() != confirm->height()))
        faults << QStringLiteral("the buttons are no equal halves of one row");
    if (dialog->width() > tfDiaLog::maxWidthFor(window->width()))
        faults << QStringLiteral("the dialog is %1 wide").arg(dialog->width());
    return faults;
}

}  // namespace dialoglanguages

using namespace dialoglanguages;

class TestDialogLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Registry::instance().put(new HomeController, true);
    }
    void cleanup()
    {
        Navigator::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        LocaleEnvironment::apply(QLocale::c());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void everyWordShows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const QString& language : testsupport::displayLanguages()) {
            QTest::addRow("%s", qPrintable(language)) << language << 430;
            QTest::addRow("%s wide", qPrintable(language)) << language << 1000;
        }
    }
    void everyWordShows()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(language));
        LocaleEnvironment::apply(translations.locale());

        QWidget window;
        openBlankPageIn(window, width);

        QStringList faults;
        for (const DialogKeys& keys : kDialogs) {
            auto* dialog = new tfDiaLog({}, {}, translated(keys.content), keys.cancel ? 1 : 2, translated(keys.title),
                                        translated(keys.confirm));
            if (keys.cancel) {
                tfDiaLogOptions options;
                options.cancelKey = QString::fromUtf8(keys.cancel);
                dialog->setOptions(options);
            }
            tfDiaLog::show(dialog);
            QTRY_VERIFY(dialog->isVisible());
            QApplication::processEvents();
            // The loss confirmation, for a person to look at.
            if (qstrcmp(keys.title, "是否报丢") == 0)
                testsupport::saveScreenshot(window, QStringLiteral("dialog-loss-%1-%2").arg(language).arg(width));
            for (const QString& fault : missing(&window, dialog, language))
                faults << QStringLiteral("%1: %2").arg(QString::fromUtf8(keys.title), fault);
            Navigator::instance().closePopup(dialog);
            QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The confirmations drawn in a look of their own, likewise.
    void everyWordShowsOnOwnPanels_data() { everyWordShows_data(); }
    void everyWordShowsOnOwnPanels()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(language));
        LocaleEnvironment::apply(translations.locale());
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        toolkit::ScreenAdapter::instance().update(width >= 600 ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(width, 800));

        QWidget window;
        openBlankPageIn(window, width);

        QStringList faults;
        for (const PanelKeys& panel : kPanels) {
            const DialogKeys& keys = panel.keys;
            if (!panel.designSize.isEmpty() && width < 600)
                continue;  // a panel of a fixed design size is shown only in the wide layout
            auto* dialog = new ConfirmPanel(panel.look, translated(keys.title), translated(keys.content), translated(keys.cancel),
                                            translated(keys.confirm));
            if (!panel.designSize.isEmpty())
                dialog->setPanelSize(QSize(toolkit::scaledWidth(panel.designSize.width()), toolkit::scaledHeight(panel.designSize.height())));
            dialog->show();
            QTRY_VERIFY(dialog->isVisible());
            QApplication::processEvents();
            for (const QString& fault : missing(&window, dialog, language, false))
                faults << QStringLiteral("%1 (%2): %3").arg(QString::fromUtf8(keys.title)).arg(int(panel.look)).arg(fault);
            Navigator::instance().closePopup(dialog);
            QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        }
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(375, 812));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDialogLanguages)
#include "tst_dialog_languages.moc"
