/*
 * Cuts a product version at its first plus: "1.4.0+27" gives "1.4.0" and "27", and without a plus
 * the build number is empty.
 */
#include "ProductVersion.h"

ProductVersion ProductVersion::split(const std::string& productVersion)
{
    const auto plus = productVersion.find('+');
    if (plus == std::string::npos)
        return {productVersion, std::string()};
    return {productVersion.substr(0, plus), productVersion.substr(plus + 1)};
}
