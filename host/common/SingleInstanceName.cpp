/*
 * Holds the steps that turn an executable path into a lock name: fold its case, hash the UTF-16
 * units, and print the hash as fixed-width hex behind a prefix.
 */
#include "SingleInstanceName.h"

#include <cstdio>

namespace SingleInstanceName {

std::u16string lowerCaseAtoZ(std::u16string text)
{
    for (auto& unit : text) {
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit + (u'a' - u'A'));
    }
    return text;
}

std::u16string lowerCaseModulePath(const std::u16string& path)
{
    // Both cases give the empty text, which a caller has to check before hashing: fnv1a64 of no
    // units is just kFnvOffsetBasis, one shared name for unrelated programs.
    if (path.empty() || path.size() >= kModulePathCapacity)
        return {};
    return lowerCaseAtoZ(path);
}

std::uint64_t fnv1a64(const std::u16string& units)
{
    std::uint64_t hash = kFnvOffsetBasis;
    for (char16_t unit : units) {
        hash ^= std::uint64_t(unit);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string hashText(std::uint64_t hash)
{
    // Sixteen digits and the terminating zero; the zero padding keeps small hashes at full width.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string mutexName(std::uint64_t hash)
{
    return "Local\\Quilmar.Velmora.SingleInstance." + hashText(hash);
}

}  // namespace SingleInstanceName
