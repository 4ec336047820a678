#include "platform/VelmoraAppLocale.h"

namespace VelmoraAppLocale {

Future<Done> bootstrapIfNeeded()
{
    return Future<Done>::ready(Done {});
}

}  // namespace VelmoraAppLocale
