/*
 * Turns the argument list into a TCliArgs with the help of a constant table that gives each
 * command its options, operand bounds and usage line. ParseArguments looks at the first argument
 * alone and, when it names a command, leaves the rest to ParseCommand. That walks the arguments
 * once, storing option values through member pointers and collecting the operands, which
 * PlaceOperands then moves to the members the command uses. Nothing is thrown or printed for a bad
 * command line: the result of Invalid carries the message, and the first fault found ends the
 * parsing.
 */
#include "cli/args.h"

#include <span>
#include <string_view>

#include "dos/textrules.h"

namespace {

// An option of a command: one that takes a value, or a switch.
struct TOptionDef {
  std::string_view name;
  // An entry sets exactly one of the two member pointers. ParseCommand tests flag first and
  // otherwise goes through value without a check, so an entry with neither would dereference a
  // null member pointer.
  std::optional<std::string> TCliArgs::*value = nullptr;
  bool TCliArgs::*flag = nullptr;
};

struct TCommandDef {
  std::string_view name;
  TCliCommand command;
  std::span<const TOptionDef> options;
  // Both bounds are inclusive. PlaceOperands relies on minOperands for the indexes it uses, so
  // lowering one here needs a look at its case there.
  size_t minOperands, maxOperands;
  std::string_view usage;  // what follows "grafidex"
};

constexpr TOptionDef kFindOptions[] = {
    {"--volume", &TCliArgs::Volume},
    {"--box", &TCliArgs::Box},
    {"--type", &TCliArgs::Type},
    {"--taken", &TCliArgs::Taken},
    {"--camera", &TCliArgs::Camera},
};
constexpr TOptionDef kStatsOptions[] = {
    {"--types", nullptr, &TCliArgs::Types},
};
constexpr TOptionDef kScanOptions[] = {
    {"--box", &TCliArgs::Box},
    {"--remark", &TCliArgs::Remark},
    {"--no-subdirs", nullptr, &TCliArgs::NoSubdirs},
    {"--new-only", nullptr, &TCliArgs::NewOnly},
    {"--refresh", nullptr, &TCliArgs::Refresh},
};
// No size_t is greater than this, so the "too many operands" test cannot hold for such a command.
constexpr size_t kMany = SIZE_MAX;

constexpr TCommandDef kCommands[] = {
    {"find", TCliCommand::Find, kFindOptions, 2, kMany,
     "find [--volume V] [--box B] [--type T] [--taken PREFIX] [--camera C] TEXT CATALOGUE..."},
    {"csv", TCliCommand::Csv, {}, 1, 2, "csv CATALOGUE [FILE]"},
    {"stats", TCliCommand::Stats, kStatsOptions, 1, 1, "stats [--types] CATALOGUE"},
    {"scan", TCliCommand::Scan, kScanOptions, 2, 2,
     "scan [--box B] [--remark R] [--no-subdirs] [--new-only | --refresh] DRIVE:[\\DIR] CATALOGUE"},
    {"extend", TCliCommand::Extend, {}, 1, 1, "extend CATALOGUE"},
    {"dups", TCliCommand::Dups, {}, 1, kMany, "dups CATALOGUE..."},
};

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// An argument that looks like an option: "-" followed by anything ("-" alone
// is an operand).
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// Starts from a fresh TCliArgs, so options and operands parsed before the fault do not reach the
// caller.
TCliArgs Invalid(std::string message, const TCommandDef* def = nullptr) {
  TCliArgs args;
  args.Command = TCliCommand::Invalid;
  args.Error = std::move(message);
  if (def != nullptr) {
    args.CommandName = std::string(def->name);
    args.Usage = "grafidex " + std::string(def->usage);
  }
  return args;
}

const TOptionDef* FindOption(const TCommandDef& def, std::string_view name) {
  for (const TOptionDef& option : def.options)
    if (option.name == name) return &option;
  return nullptr;
}

// The operands in their places; false when they do not fit the command.
bool PlaceOperands(const TCommandDef& def, std::vector<std::string>& operands, TCliArgs& args) {
  switch (def.command) {
    case TCliCommand::Find:
      args.Text = std::move(operands[0]);
      // With TEXT a.dbf b.dbf this leaves both tables in Catalogues; the minimum of two operands
      // ensures at least one.
      args.Catalogues.assign(operands.begin() + 1, operands.end());
      return true;
    case TCliCommand::Dups:
      args.Catalogues = std::move(operands);
      return true;
    case TCliCommand::Csv:
      args.Catalogues = {std::move(operands[0])};
      if (operands.size() > 1) args.OutputFile = std::move(operands[1]);
      return true;
    case TCliCommand::Stats:
    case TCliCommand::Extend:
      args.Catalogues = {std::move(operands[0])};
      return true;
    case TCliCommand::Scan:
      // Tested before anything is moved, because ParseCommand still quotes operands[0] in its
      // message when this returns false.
      if (!IsMediumArgument(operands[0])) return false;
      args.Medium = std::move(operands[0]);
      args.Catalogues = {std::move(operands[1])};
      return true;
    default:
      return false;
  }
}

TCliArgs ParseCommand(const TCommandDef& def, const std::vector<std::string>& args) {
  TCliArgs parsed;
  parsed.Command = def.command;
  parsed.CommandName = std::string(def.name);
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    // Once "--" has been seen even a second "--" is an operand: "find -- -x a.dbf" gives the Text
    // "-x" and the catalogue a.dbf.
    if (optionsEnded || !IsOption(argument)) {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (IsHelp(argument)) {
      // Drops what was parsed so far, so Help comes back without a command name or options. A
      // fault further left has already returned Invalid by then.
      parsed = TCliArgs();
      parsed.Command = TCliCommand::Help;
      return parsed;
    }
    const size_t equals = argument.find('=');
    // Cut at the first "=", so "--box=A=1" is the option --box with the value "A=1". Without a "="
    // the count is npos and the name is the whole argument.
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const TOptionDef* option = FindOption(def, name);
    if (option == nullptr) return Invalid("unknown option " + Quoted(name), &def);
    if (option->flag != nullptr) {
      if (equals != std::string::npos)
        return Invalid("option " + Quoted(name) + " takes no value", &def);
      parsed.*(option->flag) = true;
      continue;
    }
    std::optional<std::string>& value = parsed.*(option->value);
    // Asks whether a value was stored, not whether it has text: "--box= --box=B" is refused too. A
    // switch may be repeated, as it merely sets true again.
    if (value) return Invalid("option " + Quoted(name) + " given twice", &def);
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like and steps over it, so in "--box --help" the
      // box is "--help" and no help is asked for.
      value = args[++i];
    } else {
      return Invalid("option " + Quoted(name) + " needs a value", &def);
    }
  }
  // The counts must be right before PlaceOperands runs: "scan A:" leaves one operand, and reading
  // operands[1] there would go past the end.
  if (operands.size() < def.minOperands) return Invalid("missing operands", &def);
  if (operands.size() > def.maxOperands) return Invalid("too many operands", &def);
  if (!PlaceOperands(def, operands, parsed))
    return Invalid(Quoted(operands[0]) + " is no drive, such as A: or A:\\FOTOS", &def);
  // A refresh adds nothing, so it has no box or remark to store.
  if (parsed.Refresh && (parsed.NewOnly || parsed.Box || parsed.Remark))
    return Invalid("option \"--refresh\" goes with neither --new-only, --box nor --remark", &def);
  return parsed;
}

}  // namespace

bool IsMediumArgument(const std::string& text) {
  // The size test comes first so that text[1] exists. What follows the colon is not looked at:
  // "A:" and "A:FOTOS" both pass.
  return text.size() >= 2 && text[1] == ':' && dos::IsAsciiLetter(text[0]);
}

TCliArgs ParseArguments(const std::vector<std::string>& args) {
  TCliArgs parsed;
  if (args.empty()) return parsed;
  const std::string& first = args[0];
  if (IsHelp(first)) {
    parsed.Command = TCliCommand::Help;
    return parsed;
  }
  if (first == "--version") {
    parsed.Command = TCliCommand::Version;
    return parsed;
  }
  for (const TCommandDef& def : kCommands)
    if (first == def.name) return ParseCommand(def, args);
  // Neither message gets a command definition, so Usage stays empty. A leading "--" ends up here
  // as well, since it counts as an option.
  if (IsOption(first)) return Invalid("unknown argument " + Quoted(first));
  return Invalid("unknown command " + Quoted(first));
}
