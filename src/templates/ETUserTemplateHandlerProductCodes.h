#pragma once

// The article codes a user layout names when it is saved on a poster (401)
// or a canvas (402): the variants of those product types in the demo
// catalogue ("deko.xml").
namespace ETUserTemplateHandlerProductCodes {

inline constexpr const char* Posters[] = {"20x30QV", "30x45QV", "40x60QV"};
inline constexpr const char* Canvas[] = {"DKQ101", "DKQ102"};

} // namespace ETUserTemplateHandlerProductCodes
