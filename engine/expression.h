// Expressions, argument strings and conditions read once into the steps the evaluator takes on them.
//
// Reading an expression finds its tokens, calls, priorities and the order in which its pairs reduce,
// and every failure that lies in the text itself (a token or argument text too long, parentheses that
// never close or leave no reducible pair). Evaluating it then takes the same steps as reading the
// text would, in the same order, with the same single-precision rounding: names are looked up, value
// functions run, errors are set, and pairs reduce leftmost first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "expression_text.h"
#include "system_variables.h"
#include "variable_store.h"
#include "window.h"

namespace rokuro {

class ArgumentForm;

class Expression {
 public:
  explicit Expression(std::string_view text);
  // An expression that fails with `error` before anything is evaluated: a piece too long to hold.
  static Expression Failing(uint8_t error);

  double Evaluate(Window* window) {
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

 private:
  Expression() = default;

  // name(argument): an element of a variable of that name, else a value function.
  struct Call {
    VariableRef variable;
    std::unique_ptr<ArgumentForm> argument;
    Expression* row = nullptr;     // pieces 0 and 1 of the argument, once it indexes an element
    Expression* column = nullptr;
    CommandHandler function = nullptr;
    uint32_t functionGeneration = 0;  // of the run-time table, when `function` was looked up
  };
  struct Operand {
    enum Kind : uint8_t { kConstant, kSystem, kVariable, kCall } kind = kConstant;
    uint8_t slot = 0;  // its entry in the operand list
    SystemVariable system = SystemVariable::kNone;
    double constant = 0;
    VariableRef variable;
    std::unique_ptr<Call> call;
  };
  class Builder;

  void Read(std::string_view text);
  void DropCallFactors();
  double EvaluateList(Window* window);
  double CallOrElement(Call& call, Window* window);
  // An operand's value rounded to single precision: variables that exist and constants (rounded when
  // they were read) here, the rest by Value.
  double Rounded(Operand& operand, Window* window) {
    if (operand.kind == Operand::kVariable) {
      if (const double* value = operand.variable.FirstSlot()) return RoundToSingle(*value);
    } else if (operand.kind == Operand::kConstant) {
      return operand.constant;
    }
    return RoundToSingle(Value(operand, window));
  }
  template <typename Operation>
  double Pair(Window* window, Operation operation) {
    const double a = Rounded(brief_[0], window);
    return RoundToSingle(operation(a, Rounded(brief_[1], window)));
  }
  // Any operand: system variables, calls and elements, and the failure of a name nothing gives.
  double Value(Operand& operand, Window* window);

  std::vector<Operand> operands_;  // of the list shape
  std::vector<Reduction> reductions_;
  Operand brief_[2];  // the operands of the single and pair shapes, kept here rather than in the list
  uint8_t failure_ = 0;       // the error that ends the evaluation once the operands are taken
  bool unreducible_ = false;  // the parentheses leave no reducible pair: error 9
  // The common forms evaluated without the list: one operand and nothing to reduce (its rounded value
  // is the result), or two operands that reduce once, by the operator the shape names.
  enum Shape : uint8_t { kList, kSingle, kSum, kDifference, kProduct, kQuotient, kRemainder } shape_ = kList;
};

// The condition of an `if`: one comparison, split once.
class ConditionForm {
 public:
  explicit ConditionForm(std::string_view text);
  // 1 when the comparison holds, else 0.
  int Evaluate(Window* window) {
    if (compare_ == kRefused) return Refuse();
    const double a = left_->Evaluate(window);
    const double b = right_->Evaluate(window);
    switch (compare_) {
      case kEqual: return a == b;
      case kUnequal: return a != b;
      case kAtLeast: return a >= b;
      case kAbove: return a > b;
      case kAtMost: return a <= b;
      case kBelow: return a < b;
      case kRefused: break;
    }
    return 0;
  }

 private:
  int Refuse();

  ConditionSplit split_;
  enum Compare : uint8_t { kRefused, kEqual, kUnequal, kAtLeast, kAbove, kAtMost, kBelow } compare_ = kRefused;
  std::unique_ptr<Expression> left_, right_;
};

// An argument string (or the argument text of a call) read once, piece by piece as it is used.
class ArgumentForm {
 public:
  explicit ArgumentForm(std::string_view text) : text_(text) {}
  std::string_view Text() const { return text_; }

  // Piece n evaluated as a real argument: error 8 for a piece too long for its buffer.
  double Piece(Window* window, int n) { return n < 0 ? 0 : PieceForm(n).Evaluate(window); }
  // Piece n read as an expression (n from 0).
  Expression& PieceForm(int n) {
    return static_cast<size_t>(n) < pieces_.size() && pieces_[n] ? *pieces_[n] : ReadPiece(n);
  }
  // The whole text as one expression.
  double Whole(Window* window) { return (whole_ ? *whole_ : ReadWhole()).Evaluate(window); }
  // The whole text as an `if` condition.
  int Condition(Window* window) { return (condition_ ? *condition_ : ReadCondition()).Evaluate(window); }

 private:
  Expression& ReadPiece(int n);
  Expression& ReadWhole();
  ConditionForm& ReadCondition();

  std::string_view text_;
  std::vector<std::unique_ptr<Expression>> pieces_;
  std::unique_ptr<Expression> whole_;
  std::unique_ptr<ConditionForm> condition_;
};

}  // namespace rokuro
