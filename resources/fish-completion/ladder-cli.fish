# fish completion for ladder-cli. The commands and each command's options are read from the
# program's own --help, so the completion follows the program it completes.

function __ladder_cli_commands
    ladder-cli --help 2>/dev/null | awk '/^Commands:/ { c = 1; next } c && /^  [a-z]/ { name = $1; $1 = ""; sub(/^ +/, ""); print name "\t" $0 }'
end

function __ladder_cli_options
    set -l words (commandline -opc)
    begin
        ladder-cli $words[2] --help 2>/dev/null | string match -r -a -- '--[a-z][a-z0-9-]*'
        echo --help
    end | sort -u
end

function __ladder_cli_typing_option
    string match -q -- '-*' (commandline -ct)
end

complete -c ladder-cli -f
complete -c ladder-cli -n __fish_use_subcommand -a '(__ladder_cli_commands)'
complete -c ladder-cli -n __fish_use_subcommand -a help -d "a command's help"
complete -c ladder-cli -n __fish_use_subcommand -l help -d 'the general help'
complete -c ladder-cli -n __fish_use_subcommand -l version -d 'the version'
complete -c ladder-cli -n '__fish_seen_subcommand_from help' -a '(__ladder_cli_commands)'
complete -c ladder-cli -n 'not __fish_use_subcommand; and __ladder_cli_typing_option' -a '(__ladder_cli_options)'
complete -c ladder-cli -n 'not __fish_use_subcommand; and not __fish_seen_subcommand_from help; and not __ladder_cli_typing_option' -F
complete -c ladder-cli -l lang -x -a 'en tr' -d 'language of the messages'
complete -c ladder-cli -n '__fish_seen_subcommand_from download upload compare' -l speed -x -a 'fast normal' -d 'transfer speed'
complete -c ladder-cli -s o -l output -r -F -d 'the work file to write'
complete -c ladder-cli -n '__fish_seen_subcommand_from replace' -l lines -x -d 'lines A-B'
