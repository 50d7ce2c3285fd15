#pragma once
#include "platform/Form.h"

class Ending : public platform::Form {
 public:
  Ending() : platform::Form("ENDING", 451, 295) {}
};

inline platform::FormRef<Ending> Ending;
