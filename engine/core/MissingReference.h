#pragma once
// The engine's missing-reference error. Using an unassigned or destroyed reference throws
// it; every place where the engine calls into game code (lifecycle callbacks, listeners,
// routines, tweens, designer callbacks) catches it, writes one error line naming the
// component type, its object and, where it can be found, the field, and goes on with the
// next callback. Game code never catches it.
#include <exception>
#include <string>

namespace engine {

class EngineObject;

class MissingReference : public std::exception {
public:
  MissingReference(const void* reference, bool unassigned) : reference_(reference), unassigned_(unassigned) {}
  const char* what() const noexcept override { return "missing reference"; }
  // Address of the Ref that was used: compared with the fields of the calling component
  // to name the field.
  const void* reference() const { return reference_; }
  bool unassigned() const { return unassigned_; }

private:
  const void* reference_;
  bool unassigned_;
};

// The text of the error line for a missing reference met inside a callback of `context`.
std::string describeMissingReference(const EngineObject* context, const MissingReference& error);

// Runs `callback`, turning a missing reference or any other exception into one error line
// about `context`. Returns false when the callback was stopped that way.
template <class F>
bool runGuarded(const EngineObject* context, F&& callback) noexcept;

void reportCallbackFailure(const EngineObject* context, const MissingReference& error) noexcept;
void reportCallbackFailure(const EngineObject* context, const std::exception& error) noexcept;

template <class F>
bool runGuarded(const EngineObject* context, F&& callback) noexcept {
  try {
    callback();
    return true;
  } catch (const MissingReference& error) {
    reportCallbackFailure(context, error);
  } catch (const std::exception& error) {
    reportCallbackFailure(context, error);
  }
  return false;
}

}  // namespace engine
