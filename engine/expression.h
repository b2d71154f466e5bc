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
#include "array_rules.h"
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
    if (fastLayout_ != variables.Layout()) PrepareFast();
    return fastKind_ == kFlat ? FlatValue() : EvaluateFull(window);
  }

 private:
  Expression() = default;

  // name(argument): an element of a variable of that name, else a value function.
  struct Call {
    VariableRef variable;
    std::unique_ptr<ArgumentForm> argument;
    Expression* row = nullptr;  // pieces 0 and 1 of the argument, once it indexes an element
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

  // The fast form: the expression taken down to the slots it reads, while every operand is a number,
  // a variable that exists or an element of an array that exists, whose indexes are fast forms too.
  // It is made for one layout of the variable store (VariableStore::Layout) and made again when the
  // layout changes. Reading slots has no effect and cannot fail, so whenever an element's index
  // leaves its array the fast form gives up and the expression is evaluated again the full way,
  // which reports the failure.
  struct FastOperand {
    const double* slot = nullptr;  // a variable's slot or an array's slot (0, 0); nullptr for a number
    double number = 0;
    const double* read = nullptr;  // a variable's slot or `number`: what a variable or number reads
    Expression* row = nullptr;     // an element's indexes; nullptr for a variable or a number
    Expression* column = nullptr;
    uint32_t rows = 0, columns = 0;
    uint8_t entry = 0;  // its entry in the operand list
  };
  struct FastForm {
    std::vector<FastOperand> operands;  // left alone until the form is made again: read by address
  };
  // The value the full evaluation would give, when the fast form can give it.
  bool Fast(double& value) {
    if (fastLayout_ != variables.Layout()) PrepareFast();
    if (fastKind_ == kFlat) {
      value = FlatValue();
      return true;
    }
    return fastKind_ == kFull && FullValue(value);
  }
  // The value of a flat fast form.
  double FlatValue() const {
    const double a = RoundToSingle(*fastA_);
    switch (shape_) {
      case kSingle: return a;
      case kSum: return RoundToSingle(a + RoundToSingle(*fastB_));
      case kDifference: return RoundToSingle(a - RoundToSingle(*fastB_));
      case kProduct: return RoundToSingle(a * RoundToSingle(*fastB_));
      case kQuotient: return RoundToSingle(a / RoundToSingle(*fastB_));
      case kRemainder: return RoundToSingle(Remainder(a, RoundToSingle(*fastB_)));
      case kList: break;
    }
    return 0;
  }
  bool FullValue(double& value);
  bool FastRead(const FastOperand& operand, double& value) {
    if (!operand.row) {
      value = RoundToSingle(*operand.read);
      return true;
    }
    return FastElement(operand, value);
  }
  bool FastElement(const FastOperand& operand, double& value);
  bool FastList(double& value);
  void PrepareFast();
  bool PrepareFastOperand(Operand& operand, FastOperand& fast);

  void Read(std::string_view text);
  double EvaluateFull(Window* window);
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
  Operand brief_[2];          // the operands of the single and pair shapes, kept here rather than in the list
  uint8_t failure_ = 0;       // the error that ends the evaluation once the operands are taken
  bool unreducible_ = false;  // the parentheses leave no reducible pair: error 9
  // The common forms evaluated without the list: one operand and nothing to reduce (its rounded value
  // is the result), or two operands that reduce once, by the operator the shape names.
  enum Shape : uint8_t { kList, kSingle, kSum, kDifference, kProduct, kQuotient, kRemainder } shape_ = kList;
  uint32_t fastLayout_ = 0;  // the store's layout when the fast form was last made
  // What the fast form is for that layout: none; flat, one operand or a pair of numbers and
  // variables, read through fastA_ and fastB_; or full, elements or a list among its operands.
  enum FastKind : uint8_t { kNoFast, kFlat, kFull } fastKind_ = kNoFast;
  const double* fastA_ = nullptr;
  const double* fastB_ = nullptr;
  std::unique_ptr<FastForm> fastForm_;  // kept from layout to layout; its operands do not move with the expression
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
