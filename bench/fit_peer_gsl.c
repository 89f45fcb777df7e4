/* The benchmark's GSL peer: reads "x y" lines and fits a*exp(-b*x)+c with
 * GSL's trust-region Levenberg-Marquardt and an analytic Jacobian, timing
 * the fit alone. Built by bench/fit_vs_scipy.sh; not part of Tessel.
 *   fit_peer_gsl FILE A B C   ->  "a b c", "iterations N", "fit_seconds S" */
#include <gsl/gsl_blas.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

struct points {
  size_t n;
  double *x, *y;
};

static int residuals(const gsl_vector *p, void *data, gsl_vector *f) {
  const struct points *d = data;
  const double a = gsl_vector_get(p, 0), b = gsl_vector_get(p, 1), c = gsl_vector_get(p, 2);
  for (size_t i = 0; i < d->n; ++i) gsl_vector_set(f, i, a * exp(-b * d->x[i]) + c - d->y[i]);
  return GSL_SUCCESS;
}

static int jacobian(const gsl_vector *p, void *data, gsl_matrix *J) {
  const struct points *d = data;
  const double a = gsl_vector_get(p, 0), b = gsl_vector_get(p, 1);
  for (size_t i = 0; i < d->n; ++i) {
    const double e = exp(-b * d->x[i]);
    gsl_matrix_set(J, i, 0, e);
    gsl_matrix_set(J, i, 1, -a * d->x[i] * e);
    gsl_matrix_set(J, i, 2, 1.0);
  }
  return GSL_SUCCESS;
}

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + 1e-9 * t.tv_nsec;
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: fit_peer_gsl FILE A B C\n");
    return 2;
  }
  FILE *in = fopen(argv[1], "r");
  if (!in) return 1;
  struct points d = {0, NULL, NULL};
  size_t room = 0;
  double u, v;
  while (fscanf(in, "%lf %lf", &u, &v) == 2) {
    if (d.n == room) {
      room = room ? 2 * room : 1024;
      d.x = realloc(d.x, room * sizeof *d.x);
      d.y = realloc(d.y, room * sizeof *d.y);
    }
    d.x[d.n] = u;
    d.y[d.n++] = v;
  }
  fclose(in);
  double start[3] = {atof(argv[2]), atof(argv[3]), atof(argv[4])};
  gsl_vector_view p0 = gsl_vector_view_array(start, 3);
  gsl_multifit_nlinear_fdf fdf = {residuals, jacobian, NULL, d.n, 3, &d, 0, 0, 0};
  gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
  params.trs = gsl_multifit_nlinear_trs_lm;
  const double t0 = now();
  gsl_multifit_nlinear_workspace *w =
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, d.n, 3);
  gsl_multifit_nlinear_init(&p0.vector, &fdf, w);
  int info = 0;
  const int status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 1e-10, NULL, NULL, &info, w);
  const double t1 = now();
  const gsl_vector *p = gsl_multifit_nlinear_position(w);
  printf("%.10g %.10g %.10g\niterations %zu\nstatus %d\nfit_seconds %.6f\n", gsl_vector_get(p, 0),
         gsl_vector_get(p, 1), gsl_vector_get(p, 2), gsl_multifit_nlinear_niter(w), status, t1 - t0);
  gsl_multifit_nlinear_free(w);
  free(d.x);
  free(d.y);
  return 0;
}
