/*
 * Registers a factory that creates the terms-of-service controller from the navigator's arguments.
 */
#pragma once

#include "modules/termsOfService/TermsOfServiceController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class TermsOfServiceBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<TermsOfServiceController>([] {
            /* Read when the factory runs, not at registration. Missing arguments give 1, the
               privacy policy; text such as "abc" converts to 0, which selects the same page. */
            const QVariant args = toolkit::Navigator::instance().arguments();
            return new TermsOfServiceController(args.canConvert<int>() ? args.toInt() : 1);
        });
    }
};
