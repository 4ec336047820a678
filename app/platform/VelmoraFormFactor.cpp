/*
 * Applies the header's size rules to the window size read afresh on each call.
 */
#include "platform/VelmoraFormFactor.h"

#include "toolkit/ScreenAdapter.h"

namespace VelmoraFormFactor {

bool useAuthSplitLayout()
{
    return isPadSize(toolkit::ScreenAdapter::instance().windowSize());
}

bool isWideLayout()
{
    // The size argument selects the inline overload, so this does not call itself.
    return isWideLayout(toolkit::ScreenAdapter::instance().windowSize());
}

}  // namespace VelmoraFormFactor
