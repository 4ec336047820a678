#pragma once

#include <cstdint>
#include <string>

// The name of the single-instance lock: one instance per executable path, compared with only the
// letters A to Z folded (what the C runtime's default locale lower-cases).
namespace SingleInstanceName {

inline constexpr std::uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ULL;
inline constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;
// A path this long (in UTF-16 units) was cut by the system and is treated as unreadable.
inline constexpr std::size_t kModulePathCapacity = 32768;

// Lower-cases the units 'A'..'Z' and leaves every other unit as it is.
std::u16string lowerCaseAtoZ(std::u16string text);
// The executable path as it goes into the hash: lower-cased, or empty when unreadable or cut.
std::u16string lowerCaseModulePath(const std::u16string& path);
// 64-bit FNV-1a folding each UTF-16 unit in whole as one step.
std::uint64_t fnv1a64(const std::u16string& units);
// "Local\Quilmar.Velmora.SingleInstance." followed by the hash as 16 upper-case hex digits.
std::string mutexName(std::uint64_t hash);
// The hash part alone, for lock names on systems without the "Local\" namespace.
std::string hashText(std::uint64_t hash);

}  // namespace SingleInstanceName
