// Types each purchase's amounts into the form as the window would, computes
// it and hands it on: to a report, a sheet, or a count.
#pragma once

#include <functional>
#include <string>

#include "cli/purchase.h"
#include "cli/purchase_line.h"
#include "cli/run_vuelta.h"
#include "cli/typed_argument.h"
#include "core/number_formats.h"
#include "form/model/purchase_snapshot.h"

namespace trumbel::vuelta {

// What is done with each purchase as it is computed; `lineNumber` is the
// line of a purchases file it came from, 0 for one from the arguments.
using PurchaseWriter = std::function<void(const PurchaseSnapshot& purchase,
                                          const PurchaseRequest& request, long lineNumber)>;

class PurchaseRunner {
  public:
    PurchaseRunner(const TNumberFormats& formats, PurchaseWriter writer);

    // Types the two amounts and runs the purchase; false (with the reason in
    // `problem`) when an amount cannot be typed.
    bool Run(const PurchaseRequest& request, long lineNumber, std::string& problem);

  private:
    bool TypeInto(CurrencyField field, const char* name, const std::string& argument,
                  std::string& editText, std::string& problem);

    PurchaseWriter writer_;
    FieldTypist typist_;
    PurchaseDesk desk_;
};

// One run over some purchases with `runner`, its status as vuelta's.
using PurchasePass = std::function<int(PurchaseRunner& runner, Streams streams)>;

} // namespace trumbel::vuelta
