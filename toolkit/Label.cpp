/*
 * Keeps given text from being drawn as markup, in labels by their text format and in tooltips by
 * escaping. setPlainToolTip() stores the raw text as a property of the widget; where toolTip() is
 * left empty because the text repeats the name, it also installs one shared event filter. On hover
 * that filter reads the property back and shows the tooltip itself.
 */
#include "toolkit/Label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace toolkit {

namespace {

const char* const kToolTipProperty = "toolkitPlainToolTip";

QString asShown(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

// The name a screen reader gives the widget: its accessible name, else the text it shows.
QString readerNameOf(const QWidget* widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // The ampersand marks a button's shortcut letter, so "&Save" is compared as "Save".
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    return QString();
}

// Shows the tooltip of a widget whose toolTip() is left empty, as Qt shows any other on hover.
class HoverToolTip : public QObject {
public:
    using QObject::QObject;

    static HoverToolTip* instance()
    {
        static auto* filter = new HoverToolTip(qApp);
        return filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString text = plainToolTip(widget);
        // The filter stays installed once set, so a widget later given a toolTip() of its own is
        // left to Qt here.
        if (!widget->toolTip().isEmpty() || text.isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), asShown(text), widget);
        event->accept();
        return true;
    }
};

}  // namespace

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setProperty(kToolTipProperty, text);
    // Runs of blanks count as one, and the name is the one the widget has now; a later change of
    // name is not noticed.
    const bool repeatsName = !text.isEmpty() && text.simplified() == readerNameOf(widget).simplified();
    widget->setToolTip(repeatsName ? QString() : asShown(text));
    if (repeatsName)
        widget->installEventFilter(HoverToolTip::instance());
}

QString plainToolTip(const QWidget* widget)
{
    return widget->property(kToolTipProperty).toString();
}

}  // namespace toolkit
