#pragma once

#include <cstdint>
#include <string>

// The host's version block as the application reads it: the product version splits at "+"
// into the version and the build number; the company and product names name the per-user data
// folder.
struct ProductVersion {
    std::string version;
    std::string buildNumber;

    static ProductVersion split(const std::string& productVersion);
    // The fourth part of the numeric file version: the build number modulo 65536.
    static std::uint16_t fixedBuildPart(std::uint64_t buildNumber) { return std::uint16_t(buildNumber % 65536); }
};

inline constexpr const char* kCompanyName = "com.quilmar";
inline constexpr const char* kProductName = "quilmar_zorv";
inline constexpr const char* kWindowTitle = "Quilmar Velmora";
