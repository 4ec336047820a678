#pragma once

#include "FakeBackOffice.h"

// The demo tenant's account requests: the e-mail check and registration, the reset mail, the
// customer-service agent with its reviews, the closure codes and the account closure.
namespace DemoAccount {

void install(FakeBackOffice& server);

// The agents that a code finds: codes "1001" (bound at start) and "1002".
FakeBackOffice::Json agent(int code);

}  // namespace DemoAccount
