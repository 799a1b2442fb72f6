# RTF reading and writing of a 100,000-word scene, and the plain text the statistics take
# from the editor every second.
tamsel_add_bench(bench_rtf tamsel_richtext tamsel_platform tamsel_qtbenchmain)
