// The tests' X connection: what the program and the window manager publish
// in properties.
#include "x_session.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "x_reading.h"

// Asks for zero items, so only the property's type comes back: None means the window lacks it, and
// a failed request (a vanished window, its error ignored) also reads as false.
bool XSession::HasProperty(Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display_, window, Intern(name), 0, 0, False, AnyPropertyType, &type,
                                        &format, &count, &remaining, &data) == Success &&
                     type != None;
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

std::optional<std::string> XSession::TextProperty(Window window, const char* name) {
  XTextProperty text{};
  // A failed read or an empty value both read as absent; the nitems bytes are copied as they are,
  // with no conversion of the text's encoding.
  if (XGetTextProperty(display_, window, &text, Intern(name)) == 0 || text.value == nullptr) {
    return std::nullopt;
  }
  std::string value(reinterpret_cast<const char*>(text.value), text.nitems);
  XFree(text.value);
  return value;
}

std::optional<std::pair<std::string, std::string>> XSession::Class(Window window) {
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint) == 0) {
    return std::nullopt;
  }
  // A hint with its name or class missing gives an empty string in that place rather than no
  // result.
  std::pair<std::string, std::string> names(hint.res_name != nullptr ? hint.res_name : "",
                                            hint.res_class != nullptr ? hint.res_class : "");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

Window XSession::TransientFor(Window window) {
  Window owner = 0;
  if (XGetTransientForHint(display_, window, &owner) == 0) {
    return 0;
  }
  return owner;
}

std::optional<XSizeHints> XSession::NormalHints(Window window) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) {
    return std::nullopt;
  }
  return hints;
}

std::optional<MotifHints> XSession::Motif(Window window) {
  const Atom atom = Intern("_MOTIF_WM_HINTS");
  // The property is asked for with its own atom as type; fewer than three 32-bit items (flags,
  // functions, decorations) count as no hints.
  const std::vector<unsigned long> items = LongProperty(display_, window, atom, atom);
  if (items.size() < 3) {
    return std::nullopt;
  }
  return MotifHints{items[0], items[1], items[2]};
}

bool XSession::Supports(const char* hint) {
  const Atom atom = Intern(hint);
  // False when the root has no _NET_SUPPORTED, since LongProperty then returns an empty list.
  return std::ranges::count(LongProperty(display_, root_, Intern("_NET_SUPPORTED"), XA_ATOM), atom) > 0;
}
