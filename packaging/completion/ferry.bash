# bash completion for ferry: commands, options, the serial devices that
# "ferry ports" lists for --port, and cartridge names from the area's
# listing, kept for 30 seconds in $XDG_CACHE_HOME/pocketforge-kit.

_ferry_devices() {
    ferry ports 2>/dev/null | awk 'NR > 1 && $3 == "present" { print $2 }'
    ferry ports 2>/dev/null | awk 'NR > 1 && $1 == "-" && $3 == "->" { print $2 }'
    compgen -G '/dev/serial/by-id/*'
}

# The names of an area ("/rom0" or "/ram0") as /AREA/NAME, from a listing
# no older than 30 seconds.
_ferry_names() {
    local area=$1 port=$2 cache
    local -a portOption=()
    [[ -n $port ]] && portOption=(--port "$port")
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/pocketforge-kit/ferry-names${port//\//_}${area//\//_}
    if [[ ! -f $cache || -n $(find "$cache" -mmin +0.5 2>/dev/null) ]]; then
        mkdir -p "${cache%/*}" 2>/dev/null
        ferry "${portOption[@]}" --timeout 1 --json ls "$area" 2>/dev/null |
            grep -o '"path":"[^"\\]*"' | sed 's/^"path":"//; s/"$//' >"$cache.$$" &&
            mv "$cache.$$" "$cache"
    fi
    [[ -f $cache ]] && cat "$cache"
}

# Files (folders only with -d), through bash-completion where it is loaded.
_ferry_files() {
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
    elif [[ $1 == -d ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_ferry() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local -a words=("${COMP_WORDS[@]}")
    local cword=$COMP_CWORD
    local commands="ls df get put sync rm mv setinfo defrag newfs date info os-backup os-upgrade ports"
    local global="--port --baud --timeout --wait --log --json --quiet --area --help --version"
    local command="" port="" area=/rom0 i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --port | --baud | --timeout | --wait | --log | --area | -o | -O | --set | --name | --info | --mode | --resource | --appid)
            [[ ${words[i]} == --port ]] && port=${words[i + 1]}
            [[ ${words[i]} == --area ]] && area=/${words[i + 1]#/}
            ((i++)) ;;
        -*) ;;
        *) [[ -z $command ]] && command=${words[i]} ;;
        esac
    done
    case $prev in
    --port) COMPREPLY=($(compgen -W "COM1 COM2 COM3 COM4 COM5 $(_ferry_devices)" -- "$cur")); return ;;
    --baud) COMPREPLY=($(compgen -W "38400 9600 57600 115200" -- "$cur")); return ;;
    --area) COMPREPLY=($(compgen -W "rom0 ram0" -- "$cur")); return ;;
    --set) COMPREPLY=($(compgen -W "now" -- "$cur")); return ;;
    --log | -O) _ferry_files; return ;;
    -o) _ferry_files -d; return ;;
    --timeout | --wait | --name | --info | --mode | --resource | --appid) return ;;
    esac
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands $global" -- "$cur"))
        return
    fi
    local options
    case $command in
    get) options="-o -O --raw --no-clobber" ;;
    put) options="--replace --replace-in-place --name --info --mode --resource --appid" ;;
    sync) options="--delete --dry-run" ;;
    date) options="--set" ;;
    newfs | os-upgrade) options="--yes" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
        return
    fi
    case $command in
    get | rm | mv | setinfo)
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(_ferry_names "$area" "$port")" -- "$cur")) ;;
    ls | defrag | newfs) COMPREPLY=($(compgen -W "rom0 ram0" -- "$cur")) ;;
    put | os-backup | os-upgrade) _ferry_files ;;
    sync) _ferry_files -d ;;
    esac
}
complete -F _ferry ferry
