#!/usr/bin/env bash
# Adds up fuzz/ledger.tsv per target: CPU minutes, executions and findings.
set -euo pipefail
cd "$(dirname "$0")"
awk -F'\t' 'NR > 1 { s[$2] += $3; n[$2] += $4; f[$2] += $5 }
  END { for (t in s) printf "%-28s %7.1f min %12d runs %d findings\n", t, s[t] / 60, n[t], f[t] }' ledger.tsv | sort
