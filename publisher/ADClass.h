#pragma once
#include <string>

// Advertisement placements a ClickAD can ask for; each name is the host method it calls.
enum class ADClass {
  ShowTestNative = 0,
  ShowTestTable = 1,
  ShowADOnPlay = 2,
  ShowADOnAnyWhere = 3,
  ShowOPPO = 4,
  ShowVIVO = 5,
  ShowOV = 6,
};

// The enumeration name, which is also the host method name.
inline std::string ToString(ADClass type) {
  switch (type) {
    case ADClass::ShowTestNative:
      return "ShowTestNative";
    case ADClass::ShowTestTable:
      return "ShowTestTable";
    case ADClass::ShowADOnPlay:
      return "ShowADOnPlay";
    case ADClass::ShowADOnAnyWhere:
      return "ShowADOnAnyWhere";
    case ADClass::ShowOPPO:
      return "ShowOPPO";
    case ADClass::ShowVIVO:
      return "ShowVIVO";
    case ADClass::ShowOV:
      return "ShowOV";
  }
  return "ShowADOnAnyWhere";
}
