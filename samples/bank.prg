; The sample game's instrument bank (audpak -i): two waves, an envelope,
; a vibrato and three instruments, which theme.mml and jump.mml choose
; with @0, @1 and @2.

@W0 ; square
$F $F $F $F $F $F $F $F 0 0 0 0 0 0 0 0
@W1 ; triangle
0 2 4 6 8 10 12 14 15 13 11 9 7 5 3 1

@E0 ; a quick attack, a held level, then the release
$F $E $D $C [ $B ] $8 $4 $0

@V0 ; a gentle vibrato
0 0 0 [ 1 2 1 0 -1 -2 -1 0 ]

@P0 0 0 0 ; lead
@P1 1 0 0 ; bass
@P2 0 0 0 ; jump
