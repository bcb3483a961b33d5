// Told the text of the row chosen in the popup menu.
#pragma once

#include <string>

class MenuListener {
 public:
  virtual void OnMenuItem(std::wstring text) = 0;
  virtual ~MenuListener();
};
