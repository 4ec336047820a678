#pragma once

#include "FakeBackOffice.h"

#include <string>

// The demo tenant's account requests: the e-mail check and registration, the reset mail, the
// customer-service agent with its reviews, the closure codes and the account closure.
namespace DemoAccount {

void install(FakeBackOffice& server);

// The sign-in answer's "loginReturnData" of an account registered on `server` with that e-mail
// address and password; null when there is none. A registered account is an owner of the demo
// tenant (the demo serves one), under its own id, address, company and phone.
FakeBackOffice::Json registeredUser(FakeBackOffice& server, const std::string& loginName, const std::string& pwd);

// The agents that a code finds: codes "1001" (bound at start) and "1002".
FakeBackOffice::Json agent(int code);

}  // namespace DemoAccount
