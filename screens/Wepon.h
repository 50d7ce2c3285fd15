#pragma once
#include "platform/Form.h"

class Wepon : public platform::Form {
 public:
  Wepon() : platform::Form("装備・はずす", 469, 235) {}
};

inline platform::FormRef<Wepon> Wepon;
