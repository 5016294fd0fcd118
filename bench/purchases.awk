# Purchases for the benchmarks, one a line as `vuelta --fichero` reads them:
#   awk -v n=COUNT -f bench/purchases.awk
# A deterministic mix: prices with cents, amounts in euros or pesetas, both
# ways of paying, some shortfalls and now and then a change too large to
# break down.
BEGIN {
  srand(20020101)
  for (i = 0; i < n; i++) {
    price = sprintf("%d,%02d", int(rand() * 500), int(rand() * 100))
    if (rand() < 0.5) handed = sprintf("%d", int(rand() * 100000)) " pesetas"
    else handed = sprintf("%d.%02d", int(rand() * 1000), int(rand() * 100)) " euros"
    if (i % 1000 == 999) handed = "3000000000 euros"
    print price, handed, (rand() < 0.3 ? "monedas" : "billetes")
  }
}
