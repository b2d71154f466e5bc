# bash completion for rokuro-script: its subcommands, each one's options, and script files (*.rks).
# Uses only bash's own compgen and compopt, so it works with or without the bash-completion package.

_rokuro_script() {
  local current=${COMP_WORDS[COMP_CWORD]}
  local previous=${COMP_WORDS[COMP_CWORD - 1]}
  local subcommand=${COMP_WORDS[1]}
  local IFS=$'\n'
  COMPREPLY=()

  if ((COMP_CWORD == 1)); then
    COMPREPLY=($(compgen -W $'compact\ncheck\nrun\npack\nlsp\n--help\n--version' -- "$current"))
    return
  fi

  # After `run ... --` come the script's own arguments: any file.
  local i
  for ((i = 2; i < COMP_CWORD; i++)); do
    if [[ $subcommand == run && ${COMP_WORDS[i]} == -- ]]; then
      _rokuro_script_any_file
      return
    fi
  done

  case $subcommand:$previous in
    run:--quit-after) return ;;  # a number of milliseconds
    run:--screenshot) _rokuro_script_files '*.[pP][nN][gG]' ; return ;;
    pack:-o | pack:--runtime) _rokuro_script_any_file ; return ;;
  esac

  local options
  case $subcommand in
    run) options=$'--watch\n--no-check\n--trace\n--screenshot\n--quit-after\n--dump-vars\n--' ;;
    pack) options=$'-o\n--runtime' ;;
    compact | check) options= ;;
    lsp) options=$'--stdio' ; COMPREPLY=($(compgen -W "$options" -- "$current")) ; return ;;
    *) return ;;
  esac
  if [[ $current == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$current"))
  else
    _rokuro_script_files '*.[rR][kK][sS]'
  fi
}

# Files matching the pattern, and folders to go on into.
_rokuro_script_files() {
  compopt -o filenames -o plusdirs 2>/dev/null
  COMPREPLY=($(compgen -f -X "!$1" -- "${COMP_WORDS[COMP_CWORD]}"))
}

_rokuro_script_any_file() {
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -f -- "${COMP_WORDS[COMP_CWORD]}"))
}

complete -F _rokuro_script rokuro-script
