// The web addresses the setup dialog opens: where to sign up for the poker room (and
// download its client) and the maker's own web site behind the "forums" link.
#pragma once

#include <string>

struct SetupAddresses {
    // The poker room's sign-up page, carrying the maker's tracking id.
    std::string SignUpPage;
    // The maker's web site.
    std::string WebSite;
};
