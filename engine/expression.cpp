// Reading an expression builds its operand list once: (value source, operator, priority) entries in
// text order, then the pairs that reduce, leftmost reducible pair first, found on the priorities alone.
#include "expression.h"

#include <cmath>

#include "argument_text.h"
#include "call.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "limits.h"
#include "vector_state.h"

namespace rokuro {

// Read does all of the constructor's work; a failure in the text is stored in failure_ and is not
// reported until Evaluate is called.
Expression::Expression(std::string_view text) { Read(text); }

// With no operands, the list shape and failure_ set, each evaluation reaches EvaluateList, which
// has nothing to take and reports `error` at once.
Expression Expression::Failing(uint8_t error) {
  Expression failing;
  failing.failure_ = error;
  return failing;
}

// Each token becomes a constant, a system variable or a variable looked up by name; each call an
// element or a value function, decided when it is evaluated.
class Expression::Builder final : public ExpressionVisitor {
 public:
  explicit Builder(Expression& expression) : expression_(expression) {}

  // The slot is the entry ReadExpression gives this operand. It can be kOperandListSize itself,
  // for the entry read just before the list overflows, which is why arrays indexed by slot hold
  // kOperandListSize + 1 entries.
  void Token(std::string_view token, size_t, int slot) override {
    Operand& operand = Append(slot);
    const TokenMeaning meaning = MeaningOf(token);
    switch (meaning.kind) {
      case TokenMeaning::kZero: break;
      case TokenMeaning::kSystem:
        operand.kind = Operand::kSystem;
        operand.system = meaning.system;
        break;
      // Constants are rounded once, here, so Rounded can return them unchanged.
      case TokenMeaning::kNumber: operand.constant = RoundToSingle(meaning.number); break;
      case TokenMeaning::kName:
        operand.kind = Operand::kVariable;
        operand.variable = VariableRef(std::string(token));
        break;
    }
  }

  void Call(std::string_view name, size_t, std::string_view argument, int slot) override {
    Operand& operand = Append(slot);
    operand.kind = Operand::kCall;
    // Whether the call indexes an array or runs a value function is not fixed here. CallOrElement
    // and PrepareFastOperand decide it by whether the name has a slot at that moment.
    operand.call = std::make_unique<Expression::Call>();
    operand.call->variable = VariableRef(std::string(name));
    operand.call->argument = std::make_unique<ArgumentForm>(argument);
  }

 private:
  Operand& Append(int slot) {
    Operand& operand = expression_.operands_.emplace_back();
    operand.slot = static_cast<uint8_t>(slot);
    return operand;
  }

  Expression& expression_;
};

void Expression::Read(std::string_view text) {
  Builder builder(*this);
  // The builder appends one operand for each token or call, in the order the scan meets them. On a
  // failure, the operands read so far stay in the list and are still evaluated before the error is
  // reported.
  const ExpressionReading reading = ReadExpression(text, builder);
  failure_ = reading.failure;
  if (failure_ != kNoError) return;
  // When the plan stalls, the reductions planned before that point stay in reductions_, and
  // EvaluateList applies them before it reports error 9.
  unreducible_ = !PlanReductions(reading, reductions_);
  if (unreducible_) return;
  DropCallFactors();
  // `f(x)` reads as the call followed by its `1`. Once DropCallFactors removes (0,1,*), the `1`
  // goes as well, which leaves one operand and no reductions: kSingle.
  if (operands_.size() == 1 && reductions_.empty()) shape_ = kSingle;
  if (operands_.size() == 2 && reductions_.size() == 1) {
    switch (reductions_[0].op) {
      case '+': shape_ = kSum; break;
      case '-': shape_ = kDifference; break;
      case '*': shape_ = kProduct; break;
      case '/': shape_ = kQuotient; break;
      default: shape_ = kRemainder; break;
    }
  }
  if (shape_ == kList) return;
  for (size_t k = 0; k < operands_.size(); ++k) brief_[k] = std::move(operands_[k]);
  operands_.clear();
  reductions_.clear();
}

// A call's entry is multiplied by the token after it, nearly always `1`. When that pair reduces while
// both entries still hold what was read into them, the call's value, already rounded to single
// precision, comes back unchanged: such a reduction is left out, and the constant too once no other
// reduction reads it.
void Expression::DropCallFactors() {
  std::vector<int> at(kOperandListSize + 1, -1);  // the operand of each slot
  for (size_t k = 0; k < operands_.size(); ++k) at[operands_[k].slot] = static_cast<int>(k);
  auto is = [&](uint8_t slot, Operand::Kind kind) { return at[slot] >= 0 && operands_[at[slot]].kind == kind; };
  // written marks each entry that a kept reduction has already overwritten. From then on the entry
  // no longer holds what was read into it, so a later `* 1` on it must be kept.
  std::vector<bool> written(kOperandListSize + 1, false);
  std::vector<bool> read(kOperandListSize + 1, false);
  std::vector<Reduction> kept;
  kept.reserve(reductions_.size());
  for (const Reduction& r : reductions_) {
    // In `2*f(x)` the pair (1,2,*) is planned first, while entry 1 still holds the call's value,
    // so it is dropped; the later (0,1,*) is kept.
    const bool timesOne = r.op == '*' && is(r.a, Operand::kCall) && is(r.b, Operand::kConstant) &&
                          operands_[at[r.b]].constant == 1 && !written[r.a] && !written[r.b];
    if (timesOne) continue;
    written[r.a] = true;
    read[r.a] = read[r.b] = true;
    kept.push_back(r);
  }
  if (kept.size() == reductions_.size()) return;
  reductions_ = std::move(kept);
  std::vector<Operand> operands;
  operands.reserve(operands_.size());
  for (Operand& operand : operands_) {
    // Calls and variables always stay, since evaluating them may run a value function or set an
    // error. Entry 0 stays because values[0] is the result.
    if (operand.kind != Operand::kConstant || operand.slot == 0 || read[operand.slot])
      operands.push_back(std::move(operand));
  }
  operands_ = std::move(operands);
}

double Expression::EvaluateList(Window* window) {
  double values[kOperandListSize + 1];
  // Every operand is evaluated in text order before any reduction, so value functions run, and
  // errors are set, in the order the text gives them.
  for (Operand& operand : operands_) values[operand.slot] = Rounded(operand, window);
  if (failure_ != kNoError) {
    SetError(failure_, failure_ == kErrMalformed ? "the parentheses do not pair up" : "");
    return 0;
  }
  for (const Reduction& r : reductions_) values[r.a] = Combine(values[r.a], r.op, values[r.b]);
  if (unreducible_) {
    SetError(kErrMalformed, "the parentheses do not pair up");
    return 0;
  }
  return values[0];
}

// An expression that fails in its text, or has an operand that is no number, variable or element
// (a system variable, a value function, a name nothing has), has no fast form for the layout.
void Expression::PrepareFast() {
  // The layout is recorded first, so a failing text, or an operand with no fast form, is not
  // examined again until the layout changes.
  fastLayout_ = variables.Layout();
  fastKind_ = kNoFast;
  if (failure_ != kNoError || unreducible_) return;
  if (!fastForm_) fastForm_ = std::make_unique<FastForm>();
  std::vector<FastOperand>& fast = fastForm_->operands;
  fast.clear();
  Operand* operands = shape_ == kList ? operands_.data() : brief_;
  const size_t count = shape_ == kList ? operands_.size() : shape_ == kSingle ? 1 : 2;
  bool flat = shape_ != kList;
  for (size_t k = 0; k < count; ++k) {
    // An operand with no fast form leaves fastKind_ at kNoFast for this layout; the partly filled
    // vector is cleared on the next attempt.
    if (!PrepareFastOperand(operands[k], fast.emplace_back())) return;
    flat = flat && !fast.back().row;
  }
  if (fast.empty()) return;
  // read is set only after every emplace_back, because a growing vector may move its elements, and
  // with them the address of each `number`.
  for (FastOperand& operand : fast) operand.read = operand.slot ? operand.slot : &operand.number;  // the vector stays
  fastKind_ = kFull;
  // An element among the operands, or the list shape, needs FullValue; a flat form reads through
  // fastA_ and fastB_ with no index to check.
  if (!flat) return;
  fastA_ = fast[0].read;
  if (count == 2) fastB_ = fast[1].read;
  fastKind_ = kFlat;
}

bool Expression::FullValue(double& value) {
  if (shape_ == kList) return FastList(value);
  const FastOperand* operands = fastForm_->operands.data();
  double a;
  if (!FastRead(operands[0], a)) return false;
  if (shape_ == kSingle) {
    value = a;
    return true;
  }
  double b;
  if (!FastRead(operands[1], b)) return false;
  // `shape_ - kSum` indexes the operator string; for example, kProduct gives 4 - 2 = 2, which is
  // `*`.
  value = Combine(a, "+-*/%"[shape_ - kSum], b);
  return true;
}

double Expression::EvaluateFull(Window* window) {
  double value;
  // When the fast form gives up (an index outside its array, or an index with no fast value),
  // control falls through to the full evaluation, which does the work again and reports the
  // failure.
  if (fastKind_ == kFull && FullValue(value)) return value;
  switch (shape_) {
    case kSingle: return Rounded(brief_[0], window);
    case kSum: return Pair(window, [](double a, double b) { return a + b; });
    case kDifference: return Pair(window, [](double a, double b) { return a - b; });
    case kProduct: return Pair(window, [](double a, double b) { return a * b; });
    case kQuotient: return Pair(window, [](double a, double b) { return a / b; });
    case kRemainder: return Pair(window, Remainder);
    case kList: break;
  }
  return EvaluateList(window);
}

bool Expression::PrepareFastOperand(Operand& operand, FastOperand& fast) {
  fast.entry = operand.slot;
  switch (operand.kind) {
    case Operand::kConstant: fast.number = operand.constant; return true;
    case Operand::kVariable: return (fast.slot = operand.variable.FirstSlot()) != nullptr;
    case Operand::kSystem: return false;
    case Operand::kCall: break;
  }
  Call& call = *operand.call;
  if (!(fast.slot = call.variable.FirstSlot())) return false;  // a value function, or nothing yet
  // The index pieces are cached on the Call and shared with CallOrElement. The pointers stay valid
  // because ArgumentForm holds each piece through a unique_ptr.
  if (!call.row) {
    call.row = &call.argument->PieceForm(0);
    call.column = &call.argument->PieceForm(1);
  }
  fast.row = call.row;
  fast.column = call.column;
  // The array's size is taken for this layout only; a new layout makes the fast form again with
  // the new size.
  fast.rows = call.variable.Rows();
  fast.columns = call.variable.Columns();
  return true;
}

bool Expression::FastElement(const FastOperand& operand, double& value) {
  double row, column;
  if (!operand.row->Fast(row) || !operand.column->Fast(column)) return false;
  uint64_t offset = 0;
  if (!ElementOffset(operand.rows, operand.columns, ElementIndex(row), ElementIndex(column), offset)) return false;
  value = RoundToSingle(operand.slot[offset]);
  return true;
}

bool Expression::FastList(double& value) {
  double values[kOperandListSize + 1];
  for (const FastOperand& operand : fastForm_->operands) {
    if (!FastRead(operand, values[operand.entry])) return false;
  }
  for (const Reduction& r : reductions_) values[r.a] = Combine(values[r.a], r.op, values[r.b]);
  value = values[0];
  return true;
}

double Expression::Value(Operand& operand, Window* window) {
  switch (operand.kind) {
    case Operand::kConstant: return operand.constant;
    case Operand::kSystem: return SystemVariableValue(operand.system);
    case Operand::kVariable: {
      if (const double* value = operand.variable.FirstSlot()) return *value;
      SetError(kErrUndefinedName, operand.variable.Name());
      return 0;
    }
    case Operand::kCall: return CallOrElement(*operand.call, window);
  }
  return 0;
}

double Expression::CallOrElement(Call& call, Window* window) {
  // Having a slot at this moment is what separates an element from a value function, so the same
  // call can change kind as variables come and go.
  if (call.variable.FirstSlot()) {
    if (!call.row) {
      call.row = &call.argument->PieceForm(0);
      call.column = &call.argument->PieceForm(1);
    }
    // The row index is evaluated before the column index, and either one may run value functions
    // or set errors.
    const uint32_t row = ElementIndex(call.row->Evaluate(window));
    const uint32_t column = ElementIndex(call.column->Evaluate(window));
    bool found = false;
    // found tells whether the variable still exists after its indexes were evaluated, and that
    // decides which of the two range errors below is set.
    const double* slot = call.variable.Element(row, column, found);
    if (!slot) {
      if (found)
        SetError(kErrElementRange, ElementOutsideDetail(call.variable.Resolve(), row, column));
      else
        SetError(kErrElementRange);  // the store was cleared while the indexes were evaluated
      return 0;
    }
    return *slot;
  }
  // The value function is looked up again only when the run-time table's generation has changed
  // since the last lookup.
  if (call.functionGeneration != runCommands.Generation()) {
    call.function = runCommands.Find(call.variable.Name(), kValue);
    call.functionGeneration = runCommands.Generation();
  }
  if (!call.function) {
    SetError(kErrNoValueFunction, call.variable.Name());
    return 0;
  }
  const double result = RunValueFunction(call.function, window, *call.argument);
  ClearUpperVectorState();
  return result;
}

ConditionForm::ConditionForm(std::string_view text) : split_(SplitCondition(text)) {
  // A condition with no comparison, or with a side of kPieceSize bytes or more, keeps kRefused and
  // builds no sides; Refuse then reports it at each evaluation.
  if (!split_.Found() || split_.TooLong()) return;
  left_ = std::make_unique<Expression>(split_.left);
  right_ = std::make_unique<Expression>(split_.right);
  switch (split_.kind) {
    case '=': compare_ = kEqual; break;
    case '!': compare_ = kUnequal; break;
    // The default branch covers `<` and `<=`, told apart by width the same way as `>` and `>=`.
    case '>': compare_ = split_.width == 2 ? kAtLeast : kAbove; break;
    default: compare_ = split_.width == 2 ? kAtMost : kBelow; break;
  }
}

int ConditionForm::Refuse() {
  if (!split_.Found()) {
    SetError(kErrMalformed, "the condition compares nothing");
  } else {
    SetError(kErrTooLong);
  }
  return 0;
}

// Pieces are read as they are first asked for; a read piece never moves, as the vector holds pointers.
Expression& ArgumentForm::ReadPiece(int n) {
  if (pieces_.size() <= static_cast<size_t>(n)) pieces_.resize(n + 1);
  if (!pieces_[n]) {
    const std::string_view piece = ArgumentPiece(text_, n);
    pieces_[n] = std::make_unique<Expression>(
        piece.size() >= static_cast<size_t>(kPieceSize) ? Expression::Failing(kErrTooLong) : Expression(piece));
  }
  return *pieces_[n];
}

Expression& ArgumentForm::ReadWhole() {
  whole_ = std::make_unique<Expression>(text_);
  return *whole_;
}

ConditionForm& ArgumentForm::ReadCondition() {
  condition_ = std::make_unique<ConditionForm>(text_);
  return *condition_;
}

}  // namespace rokuro
