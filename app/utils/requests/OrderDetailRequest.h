#pragma once

#include "toolkit/Json.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// The one load of an order detail screen: GET `path` with ordersId. Code 200 hands the answer's
// data, a map, to `read` (data that is no map, or a read that throws, closes the screen silently); 20067 toasts and closes the
// screen with "refreshPage", so the list reloads; any other code toasts and closes it without a
// result; no answer closes it silently. The toast of a late answer is still shown, but a screen
// is closed only while its route `routeName` is on top and its controller lives: never a blind pop.
namespace OrderDetailRequest {

void load(QObject* controller, const QString& routeName, const QString& path, const QString& orderId,
          std::function<void(const Json& data)> read);

// The "orderId" of a detail screen's route arguments.
QString orderIdOf(const QVariant& arguments);

// Closes the top route with `result` when it is `routeName` and `owner` lives and is not closed.
void closeIfOnTop(QObject* owner, const QString& routeName, const QVariant& result = {});

}  // namespace OrderDetailRequest
