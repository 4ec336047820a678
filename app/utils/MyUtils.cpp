/*
 * Collects helpers for number text, toasts, tap throttling and integer fields. Both toast forms
 * end at the overlay and show nothing while there is none. Throttling keeps the last tap time in
 * the registered HomeController, so callers share one interval. Both singleZero forms write back
 * what singleZeroText returns.
 */
#include "utils/MyUtils.h"

#include "services/session/HomeController.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/NumberText.h"
#include "toolkit/Registry.h"
#include "toolkit/TextEditingController.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

QString MyUtils::numberFormat(double value)
{
    if (!std::isfinite(value))
        return NumberText::shortest(value);
    const double truncated = std::trunc(value);
    // Whole values print without decimals, 12.0 as "12", while 12.5 goes on to two places. The
    // bound stays under 2^63, about 9.22e18, so the cast cannot overflow.
    if (truncated == value && std::fabs(value) < 9.2e18)
        return QString::number(static_cast<long long>(truncated));
    return NumberText::fixed(value, 2);
}

void MyUtils::textToast(const QString& text)
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text);
}

void MyUtils::textToast(const QString& text, const toolkit::TextEditingController& field)
{
    field.requestFocus();
    textToast(text);
}

std::function<qint64()>& MyUtils::clockMs()
{
    // Returned by reference, so a caller can put another time source in place of the system clock.
    static std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return clock;
}

bool MyUtils::preventDoubleTap(int intervalMs)
{
    auto* home = toolkit::Registry::instance().tryFind<HomeController>();
    // Without a controller there is nowhere to remember the last tap, so the tap is let through.
    if (!home)
        return true;
    const qint64 now = clockMs()();
    const qint64 elapsedMs = now - home->lastTapTime.toMSecsSinceEpoch();
    // A refused tap also restarts the wait: with 200 ms, after an accepted tap at 0, taps at 150
    // and 300 are both refused, since each comes 150 ms after the one before.
    home->lastTapTime = QDateTime::fromMSecsSinceEpoch(now);
    return elapsedMs * 1000 > qint64(intervalMs) * 1000;
}

void MyUtils::textControllerInit(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(int(text.size()));
}

// No value means the text should stay as it is: it has at most one character or is not a plain
// integer, such as "0.5". Otherwise "007" gives "7" and "+5" gives "5".
std::optional<QString> MyUtils::singleZeroText(const QString& text)
{
    if (text.size() <= 1)
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    QString normalised;
    if (ok) {
        normalised = QString::number(n);
    } else {
        // Beyond 64 bits: strip the zeros by hand.
        QString digits = text;
        QString sign;
        if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
            sign = digits.left(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
            digits = digits.mid(1);
        }
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        normalised = digits == QLatin1String("0") ? digits : sign + digits;
    }
    if (normalised == QLatin1String("-0"))
        normalised = QStringLiteral("0");
    return normalised;
}

void MyUtils::singleZero(const QString& text, QLineEdit* field)
{
    if (const auto normalised = singleZeroText(text))
        textControllerInit(field, *normalised);
}

void MyUtils::singleZero(const QString& text, toolkit::TextEditingController& controller)
{
    // A text that is already normalised is not set again.
    if (const auto normalised = singleZeroText(text); normalised && *normalised != controller.text())
        controller.setText(*normalised);
}
