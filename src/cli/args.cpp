#include "cli/args.h"

#include <span>
#include <string_view>

namespace {

// An option of a command: one that takes a value, or a switch.
struct TOptionSpec {
  std::string_view name;
  std::optional<std::string> TCliArgs::*value = nullptr;
  bool TCliArgs::*flag = nullptr;
};

struct TCommandSpec {
  std::string_view name;
  TCliCommand command;
  std::span<const TOptionSpec> options;
  size_t minOperands, maxOperands;
  std::string_view usage;  // what follows "grafidex"
};

constexpr TOptionSpec kFindOptions[] = {
    {"--volume", &TCliArgs::Volume},
    {"--box", &TCliArgs::Box},
    {"--type", &TCliArgs::Type},
};
constexpr TOptionSpec kScanOptions[] = {
    {"--box", &TCliArgs::Box},
    {"--remark", &TCliArgs::Remark},
    {"--no-subdirs", nullptr, &TCliArgs::NoSubdirs},
    {"--new-only", nullptr, &TCliArgs::NewOnly},
};
constexpr size_t kMany = SIZE_MAX;

constexpr TCommandSpec kCommands[] = {
    {"find", TCliCommand::Find, kFindOptions, 2, kMany,
     "find [--volume V] [--box B] [--type T] TEXT CATALOGUE..."},
    {"csv", TCliCommand::Csv, {}, 1, 2, "csv CATALOGUE [FILE]"},
    {"stats", TCliCommand::Stats, {}, 1, 1, "stats CATALOGUE"},
    {"scan", TCliCommand::Scan, kScanOptions, 2, 2,
     "scan [--box B] [--remark R] [--no-subdirs] [--new-only] DRIVE:[\\DIR] CATALOGUE"},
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

TCliArgs Invalid(std::string message, const TCommandSpec* spec = nullptr) {
  TCliArgs args;
  args.Command = TCliCommand::Invalid;
  args.Error = std::move(message);
  if (spec != nullptr) {
    args.CommandName = std::string(spec->name);
    args.Usage = "grafidex " + std::string(spec->usage);
  }
  return args;
}

const TOptionSpec* FindOption(const TCommandSpec& spec, std::string_view name) {
  for (const TOptionSpec& option : spec.options)
    if (option.name == name) return &option;
  return nullptr;
}

// The operands in their places; false when they do not fit the command.
bool PlaceOperands(const TCommandSpec& spec, std::vector<std::string>& operands, TCliArgs& args) {
  switch (spec.command) {
    case TCliCommand::Find:
      args.Text = std::move(operands[0]);
      args.Catalogues.assign(operands.begin() + 1, operands.end());
      return true;
    case TCliCommand::Csv:
      args.Catalogues = {std::move(operands[0])};
      if (operands.size() > 1) args.OutputFile = std::move(operands[1]);
      return true;
    case TCliCommand::Stats:
      args.Catalogues = {std::move(operands[0])};
      return true;
    case TCliCommand::Scan:
      if (!IsMediumArgument(operands[0])) return false;
      args.Medium = std::move(operands[0]);
      args.Catalogues = {std::move(operands[1])};
      return true;
    default:
      return false;
  }
}

TCliArgs ParseCommand(const TCommandSpec& spec, const std::vector<std::string>& args) {
  TCliArgs parsed;
  parsed.Command = spec.command;
  parsed.CommandName = std::string(spec.name);
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    if (optionsEnded || !IsOption(argument)) {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (IsHelp(argument)) {
      parsed = TCliArgs();
      parsed.Command = TCliCommand::Help;
      return parsed;
    }
    const size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const TOptionSpec* option = FindOption(spec, name);
    if (option == nullptr) return Invalid("unknown option " + Quoted(name), &spec);
    if (option->flag != nullptr) {
      if (equals != std::string::npos)
        return Invalid("option " + Quoted(name) + " takes no value", &spec);
      parsed.*(option->flag) = true;
      continue;
    }
    std::optional<std::string>& value = parsed.*(option->value);
    if (value) return Invalid("option " + Quoted(name) + " given twice", &spec);
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return Invalid("option " + Quoted(name) + " needs a value", &spec);
    }
  }
  if (operands.size() < spec.minOperands) return Invalid("missing operands", &spec);
  if (operands.size() > spec.maxOperands) return Invalid("too many operands", &spec);
  if (!PlaceOperands(spec, operands, parsed))
    return Invalid(Quoted(operands[0]) + " is no drive, such as A: or A:\\FOTOS", &spec);
  return parsed;
}

}  // namespace

bool IsMediumArgument(const std::string& text) {
  if (text.size() < 2 || text[1] != ':') return false;
  const char letter = text[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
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
  for (const TCommandSpec& spec : kCommands)
    if (first == spec.name) return ParseCommand(spec, args);
  if (IsOption(first)) return Invalid("unknown argument " + Quoted(first));
  return Invalid("unknown command " + Quoted(first));
}
